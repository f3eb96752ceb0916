/*
 * Fills the Edit menu with its actions and their shortcuts, and later sets what they say and
 * whether they may be chosen. The constructor only builds them; the window connects each action to
 * its handler and calls update whenever the history, the clipboard, the tools or the grid's focus
 * change, so the enabled states are only as fresh as those calls.
 */
#include "shell/edit_actions.h"

#include "core/editing/map_history.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace zeziviv {

EditActions::EditActions(QMenu* menu) : QObject(menu) {
    // Each standard key given here turns into the platform's binding for that command.
    const auto add = [menu](const char* name, const QString& caption,
                            QKeySequence::StandardKey key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        return action;
    };
    undo = add("mnuUndo", QStringLiteral("&Undo"), QKeySequence::Undo);
    redo = add("mnuRedo", QStringLiteral("&Redo"), QKeySequence::Redo);
    // The platform's Redo keys, and Ctrl+Y everywhere.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Y is added only when missing, so a platform that already binds it does not get it
    // twice.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // This replaces the single key that add gave Redo with the whole list.
    redo->setShortcuts(redoKeys);
    menu->addSeparator();
    cut = add("mnuCut", QStringLiteral("Cu&t"), QKeySequence::Cut);
    copy = add("mnuCopy", QStringLiteral("&Copy"), QKeySequence::Copy);
    paste = add("mnuPaste", QStringLiteral("&Paste"), QKeySequence::Paste);
    erase = add("mnuDelete", QStringLiteral("&Delete"), QKeySequence::Delete);
    selectAll = add("mnuSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll);
    menu->addSeparator();
    const struct {
        const char* name;
        const char* caption;
        QKeySequence key;
    } kTurns[] = {
        {"mnuFlipHorizontally", "Flip &Horizontally", QKeySequence(Qt::Key_X)},
        {"mnuFlipVertically", "Flip &Vertically", QKeySequence(Qt::Key_Y)},
        {"mnuRotateLeft", "Rotate &Left", QKeySequence(Qt::SHIFT | Qt::Key_Z)},
        {"mnuRotateRight", "Rotate R&ight", QKeySequence(Qt::Key_Z)},
    };
    // Row i must match BlockTurn's value i, because the window turns action i into that turn. The
    // actions start disabled until update reports a block being pasted.
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        turns[i] = menu->addAction(QString::fromLatin1(kTurns[i].caption));
        turns[i]->setObjectName(QString::fromLatin1(kTurns[i].name));
        turns[i]->setShortcut(kTurns[i].key);
        turns[i]->setEnabled(false);
    }
}

void EditActions::update(const MapHistory& history, bool marked, bool mayPaste, bool pasting,
                         bool cursorCell) {
    const QString undoName = QString::fromStdString(history.undoName());
    const QString redoName = QString::fromStdString(history.redoName());
    undo->setEnabled(history.canUndo());
    // An empty name keeps the bare caption; a step named Fill reads Undo Fill.
    undo->setText(undoName.isEmpty() ? QStringLiteral("&Undo")
                                     : QStringLiteral("&Undo %1").arg(undoName));
    redo->setEnabled(history.canRedo());
    redo->setText(redoName.isEmpty() ? QStringLiteral("&Redo")
                                     : QStringLiteral("&Redo %1").arg(redoName));
    cut->setEnabled(marked);
    copy->setEnabled(marked);
    // With nothing marked, Delete still has work when the grid's cursor cell can be cleared.
    erase->setEnabled(marked || cursorCell);
    paste->setEnabled(mayPaste);
    for (QAction* turn : turns)
        turn->setEnabled(pasting);
}

} // namespace zeziviv
