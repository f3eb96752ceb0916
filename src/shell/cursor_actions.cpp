/*
 * Builds the Cell Cursor submenu and turns key presses on the grid into its signals. Each menu
 * action first gives the grid the focus, then emits stepped or clicked. The event filter installed
 * on the grid triggers those same actions for bare arrows, Space, Return and Enter, so the keys
 * and the menu take one path. Shift with an arrow skips the actions and emits dragStepped, and
 * letting Shift go emits dragEnded.
 */
#include "shell/cursor_actions.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <optional>

namespace zeziviv {

namespace {

// The menu shows a command's keys after a tab; they are no shortcuts, which
// would also fire while a menu is open over the grid.
QString withKeys(const char* caption, std::initializer_list<Qt::Key> keys) {
    // Each key is named in the platform's own notation; Click's two keys come out as both names
    // joined by a comma after its caption.
    QStringList names;
    for (Qt::Key key : keys)
        names << QKeySequence(key).toString(QKeySequence::NativeText);
    return QString::fromLatin1(caption) + QLatin1Char('\t') + names.join(QStringLiteral(", "));
}

// Only the four arrow keys map to a step; every other key, Space and Enter included, gives
// nothing, so the filter looks at those further down.
std::optional<CursorStep> stepOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return CursorStep::Left;
    case Qt::Key_Right:
        return CursorStep::Right;
    case Qt::Key_Up:
        return CursorStep::Up;
    case Qt::Key_Down:
        return CursorStep::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

CursorActions::CursorActions(QMenu* menu, QWidget* grid) : QObject(menu), grid_(grid) {
    QMenu* cursor = menu->addMenu(QStringLiteral("Cell &Cursor"));
    cursor->setObjectName(QStringLiteral("mnuCellCursor"));
    const auto add = [this, cursor](const char* name, const QString& caption) {
        QAction* action = cursor->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // This slot is connected before the step's or click's own signal in the loop below, and Qt
        // runs slots in connection order, so the grid has the focus by the time the cursor moves.
        connect(action, &QAction::triggered, grid_, [this] {
            if (!grid_->hasFocus())
                grid_->setFocus(Qt::ShortcutFocusReason);
        });
        return action;
    };
    struct Step {
        const char* name;
        const char* caption;
        Qt::Key key;
    };
    // The rows must stand in CursorStep's order: row i becomes step i at the cast below, and the
    // filter finds an arrow's action by indexing steps with its step.
    static constexpr Step kSteps[] = {
        {"mnuCursorLeft", "Move &Left", Qt::Key_Left},
        {"mnuCursorRight", "Move &Right", Qt::Key_Right},
        {"mnuCursorUp", "Move &Up", Qt::Key_Up},
        {"mnuCursorDown", "Move &Down", Qt::Key_Down},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i] = add(kSteps[i].name, withKeys(kSteps[i].caption, {kSteps[i].key}));
        const auto step = static_cast<CursorStep>(i);
        connect(steps[i], &QAction::triggered, this, [this, step] { emit stepped(step); });
    }
    cursor->addSeparator();
    click = add("mnuCursorClick", withKeys("&Click", {Qt::Key_Space, Qt::Key_Enter}));
    connect(click, &QAction::triggered, this, &CursorActions::clicked);
    // From here the filter sees each event of the grid before the grid does.
    grid_->installEventFilter(this);
}

bool CursorActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_)
        return QObject::eventFilter(watched, event);
    // Shift's release is only heard, never consumed: it falls through to the next test and returns
    // false, since a release is no press.
    if (event->type() == QEvent::KeyRelease &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Shift)
        emit dragEnded();
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is dropped so that the keypad's arrows and Enter count as bare keys; keypad
    // Enter arrives with that flag set.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    const std::optional<CursorStep> step = stepOf(key->key());
    // Shift alone with an arrow drags; Shift together with Ctrl or Alt is not Shift alone and goes
    // on to the next test.
    if (step && held == Qt::ShiftModifier) {
        emit dragStepped(*step);
        return true;
    }
    // Other modifiers leave the key to others (Ctrl+arrows, Alt+Space ...).
    if (held != Qt::NoModifier)
        return false;
    if (step) {
        // Going through the action gives the same focus step and signal as choosing it from the
        // menu.
        steps[static_cast<std::size_t>(*step)]->trigger();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // One click per press, however long the key is held.
        if (!key->isAutoRepeat())
            click->trigger();
        // While the key is held, its repeats are still consumed, so none of them reaches the grid.
        return true;
    default:
        return false;
    }
}

} // namespace zeziviv
