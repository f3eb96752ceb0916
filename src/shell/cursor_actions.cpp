#include "shell/cursor_actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zeziviv {

CursorActions::CursorActions(QMenu* menu, QWidget* grid) : QObject(menu) {
    QMenu* cursor = menu->addMenu(QStringLiteral("Cell &Cursor"));
    cursor->setObjectName(QStringLiteral("mnuCellCursor"));
    const auto add = [cursor, grid](const char* name, const QString& caption,
                                    const QList<QKeySequence>& keys) {
        QAction* action = cursor->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        // The keys belong to the grid: elsewhere they keep their usual work.
        action->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(action);
        QObject::connect(action, &QAction::triggered, grid, [grid] {
            if (!grid->hasFocus())
                grid->setFocus(Qt::ShortcutFocusReason);
        });
        return action;
    };
    struct Step {
        const char* name;
        const char* caption;
        Qt::Key key;
    };
    static constexpr Step kSteps[] = {
        {"mnuCursorLeft", "Move &Left", Qt::Key_Left},
        {"mnuCursorRight", "Move &Right", Qt::Key_Right},
        {"mnuCursorUp", "Move &Up", Qt::Key_Up},
        {"mnuCursorDown", "Move &Down", Qt::Key_Down},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i] = add(kSteps[i].name, QString::fromLatin1(kSteps[i].caption),
                       {QKeySequence(kSteps[i].key)});
        const auto step = static_cast<CursorStep>(i);
        connect(steps[i], &QAction::triggered, this, [this, step] { emit stepped(step); });
    }
    cursor->addSeparator();
    click = add(
        "mnuCursorClick", QStringLiteral("&Click"),
        {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // A click does not repeat while the key is held.
    click->setAutoRepeat(false);
    connect(click, &QAction::triggered, this, &CursorActions::clicked);
}

} // namespace zeziviv
