#include "shell/window_look.h"

#include "art/art.h"
#include "core/tools/tool.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

namespace zeziviv {

QIcon toolIcon(ToolIcon which) {
    switch (which) {
    case ToolIcon::Brush:
        return toolIcon(art::ToolBarIcon::Brush);
    case ToolIcon::Rectangle:
        return toolIcon(art::ToolBarIcon::Rectangle);
    case ToolIcon::Fill:
        return toolIcon(art::ToolBarIcon::Fill);
    case ToolIcon::Select:
        return toolIcon(art::ToolBarIcon::Select);
    case ToolIcon::Wall:
        return toolIcon(art::ToolBarIcon::Wall);
    case ToolIcon::Room:
        return toolIcon(art::ToolBarIcon::Room);
    case ToolIcon::None:
    case ToolIcon::Pick:
    case ToolIcon::Paste:
        break;
    }
    return {};
}

QIcon toolIcon(art::ToolBarIcon which) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(art::toolBarIcon(which, size)));
    return icon;
}

namespace {

// The rules every button of the black side panel follows: black in a sunken grey
// border, a little lighter under the pointer, framed in the keyboard's colour
// while it holds the focus.
QString panelButtonRules(const QString& button) {
    return QStringLiteral("%1 { background: %2; border: 2px inset %3; }"
                          "%1:hover { background: %4; }"
                          "%1:focus { border: 2px solid %5; }")
        .arg(button, QColor(panel::kBackground).name(), QColor(panel::kButtonBorder).name(),
             QColor(panel::kHover).name(), keyboardFocusColour().name());
}

} // namespace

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

void givePanelButtonLook(QPushButton* button) {
    // The shift buttons' look: black in a sunken grey border, with its picture;
    // pressed in green for as long as it is checked.
    button->setIcon(toolIcon(art::ToolBarIcon::Erase));
    button->setIconSize(QSize(16, 16));
    // The keys reach it with Tab, as the shift buttons; a click leaves the focus
    // where it was.
    button->setFocusPolicy(Qt::TabFocus);
    // Its own rules first: the focus frame of the common rules wins over the
    // border of the pressed button.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: bold; padding: 0 4px; }"
                       "QPushButton:checked, QPushButton:checked:hover { background: %2;"
                       " border: 2px inset %3; }")
            .arg(QColor(panel::kText).name(), QColor(panel::kChecked).name(),
                 QColor(panel::kCheckedBorder).name()) +
        panelButtonRules(QStringLiteral("QPushButton")));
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
               "QGroupBox#Frame1 { background: %1; border: 1px solid %3; margin-top: 6px; }"
               "QGroupBox#Frame1::title { color: %2; subcontrol-origin: margin; left: 6px;"
               " padding: 0 2px; }")
               .arg(QColor(panel::kBackground).name(), QColor(panel::kText).name(),
                    QColor(panel::kButtonBorder).name()) +
           panelButtonRules(QStringLiteral("QToolButton"));
}

} // namespace zeziviv
