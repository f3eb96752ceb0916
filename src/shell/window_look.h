#pragma once

// How the main window's own controls look: the tool bar's pictures and its
// file and history buttons, and the side panel's shift buttons and Erase.

#include <QColor>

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
enum class ToolIcon;

// A picture of the tool bar at 16 and at 32 pixels.
QIcon toolIcon(art::ToolBarIcon which);
// The picture of a tool's button (none for a tool without one).
QIcon toolIcon(ToolIcon which);

// Gives the window's New, Open, Save, Undo and Redo actions (found by their
// object names, mnuNew ... mnuRedo) their pictures and puts them at the end of
// `bar` in that order, each group followed by a separator, so that the tools
// added next stand apart from them.
void addCommandButtons(QToolBar* bar, const QWidget* window);

// The colours of the black side panel and its buttons, whatever the theme.
namespace panel {
inline constexpr QRgb kBackground = 0xff000000;
inline constexpr QRgb kText = 0xffffffff; // the frame's caption and Erase
inline constexpr QRgb kButtonBorder = 0xff808080;
inline constexpr QRgb kHover = 0xff1c2026;
inline constexpr QRgb kChecked = 0xff0e3a1c; // Erase while erasing lasts
inline constexpr QRgb kCheckedBorder = 0xff2ece54;
} // namespace panel

// The Erase button in the shift buttons' look, with its pixel picture: black in
// a sunken border, pressed in green for as long as it is checked.
void givePanelButtonLook(QPushButton* button);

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
