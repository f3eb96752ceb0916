#pragma once

// How the main window's own controls look: the tool bar's pictures and its
// file and history buttons, and the Erase button in the shift buttons' steel.

class QIcon;
class QPushButton;
class QToolBar;
class QWidget;

namespace zeziviv {

// The picture of a tool of the tool bar (0 Brush, 1 Rectangle, 2 Fill, 3 Select,
// 4 the Outline toggle)
// at 16 and at 32 pixels.
QIcon toolIcon(int tool);

// Gives the window's New, Open, Save, Undo and Redo actions (found by their
// object names, mnuNew ... mnuRedo) their pictures and puts them at the end of
// `bar` in that order, each group followed by a separator, so that the tools
// added next stand apart from them.
void addCommandButtons(QToolBar* bar, const QWidget* window);

// The Erase button in the tiles' steel, like the shift buttons: raised, and
// pressed in for as long as it is checked.
void giveSteelLook(QPushButton* button);

} // namespace zeziviv
