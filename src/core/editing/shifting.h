#pragma once

// Moving the whole map by one cell. Works on x and y 0..49: the line at the edge
// the map moves towards is lost, the opposite line becomes empty. Layers 0 to 9
// move with their cell; layer 10 and row and column 50 stay where they are.

#include "core/document/cell_geometry.h"
#include "core/document/map_document.h"
#include "core/editing/map_writer.h"

#include <functional>
#include <string_view>

namespace zeziviv {

// Numbered as the four arrow buttons are.
enum class ShiftDirection : int { Left = 0, Up = 1, Down = 2, Right = 3 };

// Whether the line that a shift loses holds floor anywhere.
bool shiftLosesFloor(const MapCells& cells, ShiftDirection direction);

// The question asked before a shift that loses floor.
std::string_view shiftQuestion(ShiftDirection direction);

// The bounding box after a shift: on the shifted axis its minimum and maximum
// both move with the content and are then kept to 0..49, so that the box still
// holds every cell it held that stayed on the map. An empty box stays as it is;
// a box whose cells all left the map becomes the empty box of a reset.
Bounds shiftedBounds(const Bounds& bounds, ShiftDirection direction);

// Moves the cells and the bounding box (shiftedBounds) and empties the vacated
// line. Asks nothing.
void shiftCells(MapWriter& writer, ShiftDirection direction);

// The name of the step a shift makes: "Shift map left" and so on.
std::string_view shiftStepName(ShiftDirection direction);

// Answers a yes/no question with the given text; true is Yes.
using YesNoQuestion = std::function<bool(std::string_view text)>;

// An arrow button: asks first when floor would be lost (No stops, changing
// nothing), then shifts. Returns whether it shifted.
bool shiftMap(MapWriter& writer, ShiftDirection direction, const YesNoQuestion& ask);

} // namespace zeziviv
