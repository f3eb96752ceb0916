#include "shell/single_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zeziviv {

SingleKeyGate::SingleKeyGate(QWidget* window, QList<QWidget*> places)
    : QObject(window), window_(window), places_(std::move(places)) {
    qApp->installEventFilter(this);
}

bool SingleKeyGate::isSingleKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && text.front().isPrint();
}

bool SingleKeyGate::commandsAllowed(const QWidget* widget) const {
    for (const QWidget* place : places_)
        if (place == widget || place->isAncestorOf(widget) || widget->isAncestorOf(place))
            return true;
    return false;
}

bool SingleKeyGate::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the widget with the keys (then its parents) whether it takes the
    // key itself before it looks for a shortcut: an accepted ShortcutOverride
    // makes the key a plain key press of the widget.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        !isSingleKey(*static_cast<QKeyEvent*>(event)))
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    // Only this window's keys: those of its own controls, its menus, its tool
    // windows and dialogs.
    bool ours = false;
    for (const QWidget* up = widget; up != nullptr && !ours; up = up->parentWidget())
        ours = up == window_;
    if (!ours || commandsAllowed(widget))
        return false;
    event->accept();
    return true;
}

} // namespace zeziviv
