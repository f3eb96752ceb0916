#pragma once

// Commands on a single key (the tools' B, R, F, S and I, Outline's O, the
// flips' X, Y, Z and Shift+Z, and every such key added later) act only while
// the map view (the tile grid and its scroll bars) or the tool bar has the keys.
// Elsewhere in the window, its tool windows, its menus and its dialogs, the key
// is the widget's own: "Clo" typed in the palette's search field or tree is
// text, and switches on no Outline.
//
// The rule is this one filter of the application's events, which sees every
// key before Qt looks for its shortcut. A new command joins it by nothing more
// than its shortcut: any shortcut of one printable key, with Shift at most, is
// held here.

#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace zeziviv {

class SingleKeyGate : public QObject {
    Q_OBJECT

public:
    // Watches the keys of `window` and of the windows it owns; `places` are the
    // widgets (with all their children) where single keys are commands.
    SingleKeyGate(QWidget* window, QList<QWidget*> places);

    // A key that types a printable character: no Ctrl, Alt or Meta.
    static bool isSingleKey(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the keys of `widget` may be commands: it is in one of the places,
    // or holds one (the window itself, when no control has the keys).
    bool commandsAllowed(const QWidget* widget) const;

    QWidget* window_;
    QList<QWidget*> places_;
};

} // namespace zeziviv
