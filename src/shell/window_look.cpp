#include "shell/window_look.h"

#include "art/art.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

namespace zeziviv {

QIcon toolIcon(art::ToolBarIcon which) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(art::toolBarIcon(which, size)));
    return icon;
}

void addCommandButtons(QToolBar* bar, const QWidget* window) {
    struct Command {
        const char* action;
        art::ToolBarIcon icon;
        bool lastOfGroup;
    };
    static constexpr Command kCommands[] = {
        {"mnuNew", art::ToolBarIcon::New, false},  {"mnuOpen", art::ToolBarIcon::Open, false},
        {"mnuSave", art::ToolBarIcon::Save, true}, {"mnuUndo", art::ToolBarIcon::Undo, false},
        {"mnuRedo", art::ToolBarIcon::Redo, true},
    };
    for (const Command& command : kCommands) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(command.action));
        if (!action)
            continue;
        action->setIcon(toolIcon(command.icon));
        bar->addAction(action);
        if (command.lastOfGroup)
            bar->addSeparator();
    }
}

void giveSteelLook(QPushButton* button) {
    // The colours of the tiles' steel plates: face, lit edge, shaded edge.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #6c7682; color: white; font-weight: bold;"
        " border: 1px solid #10101a; border-top-color: #9ea8b4; border-left-color: #9ea8b4;"
        " padding: 0; }"
        "QPushButton:hover { background: #78828e; }"
        "QPushButton:checked { background: #2e8c48; border-color: #0e6024;"
        " border-bottom-color: #a0ffaa; border-right-color: #a0ffaa; }"
        "QPushButton:focus { outline: none; text-decoration: underline; }"));
}

QColor keyboardFocusColour() {
    return {64, 255, 208};
}

void drawBoxFrame(QPainter& painter, const QRect& square, const QColor& colour) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.drawRect(square.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(square.adjusted(2, 2, -3, -3));
    painter.restore();
}

QString shiftFrameStyle() {
    return QStringLiteral(
               "QGroupBox#Frame1 { background: black; border: 1px solid #808080; margin-top: 6px; }"
               "QGroupBox#Frame1::title { color: white; subcontrol-origin: margin; left: 6px;"
               " padding: 0 2px; }"
               "QToolButton { background: black; border: 2px inset #808080; }"
               "QToolButton:focus { border: 2px solid %1; }")
        .arg(keyboardFocusColour().name());
}

} // namespace zeziviv
