#pragma once

// How the main window's own controls look: the tool bar's pictures and its
// file and history buttons, and the Erase button in the shift buttons' steel.

class QColor;
class QIcon;
class QPainter;
class QPushButton;
class QRect;
class QString;
class QToolBar;
class QWidget;

namespace zeziviv {

namespace art {
enum class ToolBarIcon;
}

// A picture of the tool bar at 16 and at 32 pixels.
QIcon toolIcon(art::ToolBarIcon which);

// Gives the window's New, Open, Save, Undo and Redo actions (found by their
// object names, mnuNew ... mnuRedo) their pictures and puts them at the end of
// `bar` in that order, each group followed by a separator, so that the tools
// added next stand apart from them.
void addCommandButtons(QToolBar* bar, const QWidget* window);

// The Erase button in the tiles' steel, like the shift buttons: raised, and
// pressed in for as long as it is checked.
void giveSteelLook(QPushButton* button);

// The colour that shows where the keyboard works on the map's controls: the
// tile grid's cell cursor and a shift arrow that holds the focus.
QColor keyboardFocusColour();

// A frame of two pixels of `colour` just inside the box `square` of the tile
// grid, with a dark line inside it: the cell cursor in the keyboard's colour,
// an outlined cell in yellow. It stands apart from the thin white outline of the
// box under the pointer, the dashes of the marked cells and a dragged rectangle.
void drawBoxFrame(QPainter& painter, const QRect& square, const QColor& colour);

// The style of the black Shift map frame and its arrows: sunken in grey, and
// framed in the keyboard's colour while an arrow holds the focus (Space then
// shifts the map).
QString shiftFrameStyle();

} // namespace zeziviv
