#pragma once

// The built-in catalogue: the 81 component pictures, the 16 direction pictures of
// entry points, exits and doors, and the 80 nodes of the palette tree with the
// codes each one selects. Constant data, filled in once at build time.

#include "core/document/map_document.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zeziviv {

// The folder beside the program that holds the bitmap files.
inline constexpr std::string_view kPictureFolder = "bmp";

// One component picture: its 1-based position (the picture number that the map
// and the palette store), its key and its bitmap file in kPictureFolder.
struct PictureRow {
    std::int16_t position;
    std::string_view key;
    std::string_view file;
};

inline constexpr int kPictureCount = 81;

inline constexpr std::array<PictureRow, kPictureCount> kPictures{{
    {1, "FloorA", "32floora.bmp"},
    {2, "FloorB", "32floorb.bmp"},
    {3, "FloorC", "32floorc.bmp"},
    {4, "FloorD", "32floord.bmp"},
    {5, "FloorE", "32floore.bmp"},
    {6, "FloorF", "32floorf.bmp"},
    {7, "FloorG", "32floorg.bmp"},
    {8, "FloorH", "32floorh.bmp"},
    {9, "FloorI", "32floori.bmp"},
    {10, "FloorJ", "32floorj.bmp"},
    {11, "FloorK", "32floork.bmp"},
    {12, "FloorL", "32floorl.bmp"},
    {13, "FloorM", "32floorm.bmp"},
    {14, "FloorN", "32floorn.bmp"},
    {15, "FloorO", "32flooro.bmp"},
    {16, "FloorP", "32floorp.bmp"},
    {17, "FloorQ", "32floorq.bmp"},
    {18, "FloorR", "32floorr.bmp"},
    {19, "FloorS", "32floors.bmp"},
    {20, "FloorT", "32floort.bmp"},
    {21, "FloorU", "32flooru.bmp"},
    {22, "FloorV", "32floorv.bmp"},
    {23, "FloorW", "32floorw.bmp"},
    {24, "FloorX", "32floorx.bmp"},
    {25, "FloorY", "32floory.bmp"},
    {26, "FloorZ", "32floorz.bmp"},
    {27, "HDoorClosed", "ndoor1.bmp"},
    {28, "HDoorOpen", "ndoor3.bmp"},
    {29, "VDoorClosed", "wdoor1.bmp"},
    {30, "VDoorOpen", "wdoor3.bmp"},
    {31, "StlEntE", "stlente.bmp"},
    {32, "Blip", "blip.bmp"},
    {33, "MarEnt1", "flame1.bmp"},
    {34, "MarEnt2", "flame2.bmp"},
    {35, "MarExit", "exite.bmp"},
    {36, "CAT", "cat.bmp"},
    {37, "DampingControls", "damping.bmp"},
    {38, "RararizuArchive", "rararizuarch.bmp"},
    {39, "Toxins", "toxin.bmp"},
    {40, "WallA", "32walla.bmp"},
    {41, "WallB", "32wallb.bmp"},
    {42, "WallC", "32wallc.bmp"},
    {43, "WallD", "32walld.bmp"},
    {44, "WallE", "32walle.bmp"},
    {45, "WallF", "32wallf.bmp"},
    {46, "WallG", "32wallg.bmp"},
    {47, "WallH", "32wallh.bmp"},
    {48, "WallI", "32walli.bmp"},
    {49, "WallJ", "32wallj.bmp"},
    {50, "WallK", "32wallk.bmp"},
    {51, "WallL", "32walll.bmp"},
    {52, "WallM", "32wallm.bmp"},
    {53, "WallN", "32walln.bmp"},
    {54, "WallO", "32wallo.bmp"},
    {55, "WallP", "32wallp.bmp"},
    {56, "WallQ", "32wallq.bmp"},
    {57, "WallR", "32wallr.bmp"},
    {58, "WallS", "32walls.bmp"},
    {59, "WallT", "32wallt.bmp"},
    {60, "WallU", "32wallu.bmp"},
    {61, "WallV", "32wallv.bmp"},
    {62, "WallW", "32wallw.bmp"},
    {63, "WallX", "32wallx.bmp"},
    {64, "WallY", "32wally.bmp"},
    {65, "WallZ", "32wallz.bmp"},
    {66, "AltHDoorClosed", "sdoor1.bmp"},
    {67, "AltHDoorOpen", "sdoor3.bmp"},
    {68, "AltVDoorClosed", "edoor1.bmp"},
    {69, "AltVDoorOpen", "edoor3.bmp"},
    {70, "CargoBayControls", "cargo.bmp"},
    {71, "CompCon1", "controls1.bmp"},
    {72, "CompCon2", "controls2.bmp"},
    {73, "CompCon3", "controls3.bmp"},
    {74, "AirPump1", "airpump1.bmp"},
    {75, "AirPump2", "airpump2.bmp"},
    {76, "AirPump3", "airpump3.bmp"},
    {77, "AirPump4", "airpump4.bmp"},
    {78, "cryonw", "cryo-nw-1.bmp"},
    {79, "cryone", "cryo-ne-2.bmp"},
    {80, "cryose", "cryo-se-2.bmp"},
    {81, "cryosw", "cryo-sw-2.bmp"},
}};

// The three arrays of direction pictures the painting draws from.
enum class DirectionSet : std::uint8_t {
    StealerEntry, // elements 0..3: floor to the n, e, s, w
    MarineExit,   // elements 0..3: arrow to the s, w, n, e (opposite the floor)
    DoorCache,    // elements 0..7: w closed, w open, n closed, n open, e..., s...
};

struct DirectionPictureRow {
    DirectionSet set;
    std::int8_t element;
    std::string_view file;
};

inline constexpr std::array<DirectionPictureRow, 16> kDirectionPictures{{
    {DirectionSet::StealerEntry, 0, "stlentn.bmp"},
    {DirectionSet::StealerEntry, 1, "stlente.bmp"},
    {DirectionSet::StealerEntry, 2, "stlents.bmp"},
    {DirectionSet::StealerEntry, 3, "stlentw.bmp"},
    {DirectionSet::MarineExit, 0, "exits.bmp"},
    {DirectionSet::MarineExit, 1, "exitw.bmp"},
    {DirectionSet::MarineExit, 2, "exitn.bmp"},
    {DirectionSet::MarineExit, 3, "exite.bmp"},
    {DirectionSet::DoorCache, 0, "wdoor1.bmp"},
    {DirectionSet::DoorCache, 1, "wdoor3.bmp"},
    {DirectionSet::DoorCache, 2, "ndoor1.bmp"},
    {DirectionSet::DoorCache, 3, "ndoor3.bmp"},
    {DirectionSet::DoorCache, 4, "edoor1.bmp"},
    {DirectionSet::DoorCache, 5, "edoor3.bmp"},
    {DirectionSet::DoorCache, 6, "sdoor1.bmp"},
    {DirectionSet::DoorCache, 7, "sdoor3.bmp"},
}};

// Where a palette node is inserted relative to the node named by its relative key.
enum class NodeRelation : std::uint8_t { Root, NextSibling, LastChild };

// The selection field a palette node sets, and so the map layer its code goes to.
enum class SelectionField : std::uint8_t { None, Floor, Scenery, Object, Door, Entry };

// One palette node, in insertion order. A category node has no picture (0) and
// selects nothing (SelectionField::None).
struct PaletteNode {
    std::string_view relative;
    NodeRelation relation;
    std::string_view key;
    std::string_view caption;
    std::int16_t picture;
    SelectionField field;
    std::int16_t code;
};

inline constexpr int kPaletteNodeCount = 80;

inline constexpr std::array<PaletteNode, kPaletteNodeCount> kPaletteNodes{{
    {"", NodeRelation::Root, "MT", "Map Tiles", 0, SelectionField::None, 0},
    {"MT", NodeRelation::LastChild, "FloorA", "", 1, SelectionField::Floor, 1},
    {"MT", NodeRelation::LastChild, "FloorB", "", 2, SelectionField::Floor, 2},
    {"MT", NodeRelation::LastChild, "FloorC", "", 3, SelectionField::Floor, 3},
    {"MT", NodeRelation::LastChild, "FloorD", "", 4, SelectionField::Floor, 4},
    {"MT", NodeRelation::LastChild, "FloorE", "", 5, SelectionField::Floor, 5},
    {"MT", NodeRelation::LastChild, "FloorF", "", 6, SelectionField::Floor, 6},
    {"MT", NodeRelation::LastChild, "FloorG", "", 7, SelectionField::Floor, 7},
    {"MT", NodeRelation::LastChild, "FloorH", "", 8, SelectionField::Floor, 8},
    {"MT", NodeRelation::LastChild, "FloorI", "", 9, SelectionField::Floor, 9},
    {"MT", NodeRelation::LastChild, "FloorJ", "", 10, SelectionField::Floor, 10},
    {"MT", NodeRelation::LastChild, "FloorK", "", 11, SelectionField::Floor, 11},
    {"MT", NodeRelation::LastChild, "FloorL", "", 12, SelectionField::Floor, 12},
    {"MT", NodeRelation::LastChild, "FloorM", "", 13, SelectionField::Floor, 13},
    {"MT", NodeRelation::LastChild, "FloorN", "", 14, SelectionField::Floor, 14},
    {"MT", NodeRelation::LastChild, "FloorO", "", 15, SelectionField::Floor, 15},
    {"MT", NodeRelation::LastChild, "FloorP", "", 16, SelectionField::Floor, 16},
    {"MT", NodeRelation::LastChild, "FloorQ", "", 17, SelectionField::Floor, 17},
    {"MT", NodeRelation::LastChild, "FloorR", "", 18, SelectionField::Floor, 18},
    {"MT", NodeRelation::LastChild, "FloorS", "", 19, SelectionField::Floor, 19},
    {"MT", NodeRelation::LastChild, "FloorT", "", 20, SelectionField::Floor, 20},
    {"MT", NodeRelation::LastChild, "FloorU", "", 21, SelectionField::Floor, 21},
    {"MT", NodeRelation::LastChild, "FloorV", "", 22, SelectionField::Floor, 22},
    {"MT", NodeRelation::LastChild, "FloorW", "", 23, SelectionField::Floor, 23},
    {"MT", NodeRelation::LastChild, "FloorX", "", 24, SelectionField::Floor, 24},
    {"MT", NodeRelation::LastChild, "FloorY", "", 25, SelectionField::Floor, 25},
    {"MT", NodeRelation::LastChild, "FloorZ", "", 26, SelectionField::Floor, 26},
    {"MT", NodeRelation::NextSibling, "DOORS", "Doors", 0, SelectionField::None, 0},
    {"DOORS", NodeRelation::LastChild, "CDoor", "Closed Door", 29, SelectionField::Door, 1},
    {"DOORS", NodeRelation::LastChild, "ODoor", "Opened Door", 30, SelectionField::Door, 2},
    {"DOORS", NodeRelation::NextSibling, "STLENT", "Entry Points", 0, SelectionField::None, 0},
    {"STLENT", NodeRelation::LastChild, "SEP", "Stealer Entry", 31, SelectionField::Entry, 1},
    {"STLENT", NodeRelation::LastChild, "MAR1", "Squad 1", 33, SelectionField::Entry, 10},
    {"STLENT", NodeRelation::LastChild, "MAR2", "Squad 2", 34, SelectionField::Entry, 11},
    {"STLENT", NodeRelation::LastChild, "BLIP", "Blip!", 32, SelectionField::Object, 3},
    {"STLENT", NodeRelation::LastChild, "MEP", "Marine Exit", 35, SelectionField::Entry, 15},
    {"STLENT", NodeRelation::NextSibling, "TARGETS", "Targets", 0, SelectionField::None, 0},
    {"TARGETS", NodeRelation::LastChild, "CAT", "CAT", 36, SelectionField::Scenery, 27},
    {"TARGETS", NodeRelation::LastChild, "DAMPINGCONTROLS", "Damping Controls", 37,
     SelectionField::Scenery, 28},
    {"TARGETS", NodeRelation::LastChild, "RARARIZUARCH", "Rararizu Archive", 38,
     SelectionField::Scenery, 34},
    {"TARGETS", NodeRelation::LastChild, "TOXIN", "Toxins", 39, SelectionField::Scenery, 35},
    {"TARGETS", NodeRelation::LastChild, "CARGO", "Cargo Bay Controls", 70, SelectionField::Scenery,
     36},
    {"TARGETS", NodeRelation::NextSibling, "SCENERY", "Scenery", 0, SelectionField::None, 0},
    {"SCENERY", NodeRelation::LastChild, "WallA", "", 40, SelectionField::Scenery, 1},
    {"SCENERY", NodeRelation::LastChild, "WallB", "", 41, SelectionField::Scenery, 2},
    {"SCENERY", NodeRelation::LastChild, "WallC", "", 42, SelectionField::Scenery, 3},
    {"SCENERY", NodeRelation::LastChild, "WallD", "", 43, SelectionField::Scenery, 4},
    {"SCENERY", NodeRelation::LastChild, "WallE", "", 44, SelectionField::Scenery, 5},
    {"SCENERY", NodeRelation::LastChild, "WallF", "", 45, SelectionField::Scenery, 6},
    {"SCENERY", NodeRelation::LastChild, "WallG", "", 46, SelectionField::Scenery, 7},
    {"SCENERY", NodeRelation::LastChild, "WallH", "", 47, SelectionField::Scenery, 8},
    {"SCENERY", NodeRelation::LastChild, "WallI", "", 48, SelectionField::Scenery, 9},
    {"SCENERY", NodeRelation::LastChild, "WallJ", "", 49, SelectionField::Scenery, 10},
    {"SCENERY", NodeRelation::LastChild, "WallK", "", 50, SelectionField::Scenery, 11},
    {"SCENERY", NodeRelation::LastChild, "WallL", "", 51, SelectionField::Scenery, 12},
    {"SCENERY", NodeRelation::LastChild, "WallM", "", 52, SelectionField::Scenery, 13},
    {"SCENERY", NodeRelation::LastChild, "WallN", "", 53, SelectionField::Scenery, 14},
    {"SCENERY", NodeRelation::LastChild, "WallO", "", 54, SelectionField::Scenery, 15},
    {"SCENERY", NodeRelation::LastChild, "WallP", "", 55, SelectionField::Scenery, 16},
    {"SCENERY", NodeRelation::LastChild, "WallQ", "", 56, SelectionField::Scenery, 17},
    {"SCENERY", NodeRelation::LastChild, "WallR", "", 57, SelectionField::Scenery, 18},
    {"SCENERY", NodeRelation::LastChild, "WallS", "", 58, SelectionField::Scenery, 19},
    {"SCENERY", NodeRelation::LastChild, "WallT", "", 59, SelectionField::Scenery, 20},
    {"SCENERY", NodeRelation::LastChild, "WallU", "", 60, SelectionField::Scenery, 21},
    {"SCENERY", NodeRelation::LastChild, "WallV", "", 61, SelectionField::Scenery, 22},
    {"SCENERY", NodeRelation::LastChild, "WallW", "", 62, SelectionField::Scenery, 23},
    {"SCENERY", NodeRelation::LastChild, "WallX", "", 63, SelectionField::Scenery, 24},
    {"SCENERY", NodeRelation::LastChild, "WallY", "", 64, SelectionField::Scenery, 25},
    {"SCENERY", NodeRelation::LastChild, "WallZ", "", 65, SelectionField::Scenery, 26},
    {"TARGETS", NodeRelation::LastChild, "COMPCON1", "Computer Console 1", 71,
     SelectionField::Object, 4},
    {"TARGETS", NodeRelation::LastChild, "COMPCON2", "Computer Console 2", 72,
     SelectionField::Object, 5},
    {"TARGETS", NodeRelation::LastChild, "COMPCON3", "Computer Console 3", 73,
     SelectionField::Object, 6},
    {"TARGETS", NodeRelation::LastChild, "AIRPUMP1", "Air Pump 1", 74, SelectionField::Object, 10},
    {"TARGETS", NodeRelation::LastChild, "AIRPUMP2", "Air Pump 2", 75, SelectionField::Object, 11},
    {"TARGETS", NodeRelation::LastChild, "AIRPUMP3", "Air Pump 3", 76, SelectionField::Object, 12},
    {"TARGETS", NodeRelation::LastChild, "AIRPUMP4", "Air Pump 4", 77, SelectionField::Object, 13},
    {"TARGETS", NodeRelation::LastChild, "CRYONW", "Cryo NW", 78, SelectionField::Scenery, 78},
    {"TARGETS", NodeRelation::LastChild, "CRYONE", "Cryo NE", 79, SelectionField::Scenery, 79},
    {"TARGETS", NodeRelation::LastChild, "CRYOSE", "Cryo SE", 80, SelectionField::Scenery, 80},
    {"TARGETS", NodeRelation::LastChild, "CRYOSW", "Cryo SW", 81, SelectionField::Scenery, 81},
}};

// The pictures that the painting lays over a cell for its codes, named by key.
struct CodePicture {
    std::int16_t code;
    std::string_view pictureKey;
};

// Layer 1 codes that are not walls (walls 1..26 show pictures 40..65).
inline constexpr std::array<CodePicture, 9> kSceneryPictures{{
    {27, "CAT"},
    {28, "DampingControls"},
    {34, "RararizuArchive"},
    {35, "Toxins"},
    {36, "CargoBayControls"},
    {78, "cryonw"},
    {79, "cryone"},
    {80, "cryose"},
    {81, "cryosw"},
}};

// Layer 2 codes. The cryo codes draw the same pictures as in layer 1.
inline constexpr std::array<CodePicture, 12> kObjectPictures{{
    {3, "Blip"},
    {4, "CompCon1"},
    {5, "CompCon2"},
    {6, "CompCon3"},
    {10, "AirPump1"},
    {11, "AirPump2"},
    {12, "AirPump3"},
    {13, "AirPump4"},
    {78, "cryonw"},
    {79, "cryone"},
    {80, "cryose"},
    {81, "cryosw"},
}};

// Layer 6 codes laid over the cell; 1 and 15 replace it with a direction picture.
inline constexpr std::array<CodePicture, 2> kEntryOverlayPictures{{
    {10, "MarEnt1"},
    {11, "MarEnt2"},
}};

inline constexpr int kWallCount = 26;
inline constexpr int kFirstWallPicture = 40;

// The four sides of a cell, clockwise from the top (north is the row above).
enum class CellSide : std::uint8_t { North, East, South, West };
inline constexpr std::array<CellSide, 4> kCellSides{CellSide::North, CellSide::East,
                                                    CellSide::South, CellSide::West};

// The sides of its cell that a wall section joins: its girder runs to the middle
// of each such side, on into the wall section beside it.
class WallJoins {
public:
    constexpr WallJoins() = default;
    constexpr WallJoins(std::initializer_list<CellSide> sides) {
        for (const CellSide side : sides)
            bits_ = static_cast<std::uint8_t>(bits_ | bit(side));
    }

    constexpr bool has(CellSide side) const { return (bits_ & bit(side)) != 0; }
    constexpr WallJoins with(CellSide side) const { return WallJoins(bits_ | bit(side)); }
    constexpr WallJoins without(CellSide side) const { return WallJoins(bits_ & ~bit(side)); }
    constexpr bool none() const { return bits_ == 0; }
    // The sides as bits, north 1, east 2, south 4, west 8: 0 to 15.
    constexpr int bits() const { return bits_; }
    constexpr bool operator==(const WallJoins&) const = default;

private:
    constexpr explicit WallJoins(int bits) : bits_(static_cast<std::uint8_t>(bits & 0xF)) {}
    static constexpr int bit(CellSide side) { return 1 << static_cast<int>(side); }

    std::uint8_t bits_ = 0;
};

// The families of wall sections: the pieces of one family look alike and differ
// in the sides they join.
enum class WallFamily : std::uint8_t {
    Plain,        // girders: runs, corners, T-pieces, the cross, ends, and a post
    Heavy,        // wide girders: runs and a cross
    Slotted,      // girders with slots along them: runs
    Piped,        // girders carrying two pipes: runs
    CutCorner,    // a corner whose bend is cut at forty-five degrees
    SeamedBlock,  // a solid block with a seam
    RivetedBlock, // a solid block with a riveted plate
};

// Blocks are solid masses: they join nothing, and the walls beside them end
// against them instead of joining them.
constexpr bool isBlock(WallFamily family) {
    return family == WallFamily::SeamedBlock || family == WallFamily::RivetedBlock;
}

// One wall code: its family and the sides it joins, as its picture shows them.
// The pictures are drawn from this table, and the Wall and Room tools, doors put
// into walls and turned blocks all choose wall codes by it.
struct WallPiece {
    std::int16_t code;
    WallFamily family;
    WallJoins joins;
};

inline constexpr std::array<WallPiece, kWallCount> kWallPieces = [] {
    constexpr CellSide N = CellSide::North;
    constexpr CellSide E = CellSide::East;
    constexpr CellSide S = CellSide::South;
    constexpr CellSide W = CellSide::West;
    using F = WallFamily;
    return std::array<WallPiece, kWallCount>{{
        {1, F::Plain, {E, W}},        // WallA: a run across
        {2, F::Plain, {N, S}},        // WallB: a run down
        {3, F::Plain, {E, S}},        // WallC: corners
        {4, F::Plain, {S, W}},        // WallD
        {5, F::Plain, {N, E}},        // WallE
        {6, F::Plain, {N, W}},        // WallF
        {7, F::Plain, {E, S, W}},     // WallG: T-pieces
        {8, F::Plain, {N, E, W}},     // WallH
        {9, F::Plain, {N, E, S}},     // WallI
        {10, F::Plain, {N, S, W}},    // WallJ
        {11, F::Plain, {N, E, S, W}}, // WallK: the cross
        {12, F::Plain, {W}},          // WallL: ends
        {13, F::Plain, {E}},          // WallM
        {14, F::Plain, {N}},          // WallN
        {15, F::Plain, {S}},          // WallO
        {16, F::SeamedBlock, {}},     // WallP
        {17, F::Plain, {}},           // WallQ: the post, a wall cell alone
        {18, F::Slotted, {E, W}},     // WallR
        {19, F::Slotted, {N, S}},     // WallS
        {20, F::Heavy, {E, W}},       // WallT
        {21, F::Heavy, {N, S}},       // WallU
        {22, F::Piped, {E, W}},       // WallV
        {23, F::Piped, {N, S}},       // WallW
        {24, F::Heavy, {N, E, S, W}}, // WallX
        {25, F::CutCorner, {E, S}},   // WallY
        {26, F::RivetedBlock, {}},    // WallZ
    }};
}();

static_assert(
    [] {
        for (std::size_t i = 0; i < kWallPieces.size(); ++i)
            if (kWallPieces[i].code != static_cast<int>(i) + 1)
                return false;
        return true;
    }(),
    "the wall pieces stand in the order of their codes");

constexpr bool isWallCode(std::int16_t code) {
    return code >= 1 && code <= kWallCount;
}
// The piece of a wall code (1..26).
constexpr const WallPiece& wallPiece(std::int16_t code) {
    return kWallPieces[static_cast<std::size_t>(code - 1)];
}

// The position of the picture with exactly this key, or 0; usable at compile time.
constexpr std::int16_t pictureNumber(std::string_view key) {
    for (const PictureRow& row : kPictures)
        if (row.key == key)
            return row.position;
    return 0;
}

// The picture row at a 1-based position, or nothing outside 1..81.
const PictureRow* pictureAt(int position);

// The position of the picture with exactly this key, or nothing.
std::optional<std::int16_t> pictureByKey(std::string_view key);

// The palette node with exactly this key (case counts), or nothing.
const PaletteNode* paletteNode(std::string_view key);

// The full name of a component node, as tooltips and the status bar show it: the
// caption, or for the floor and wall nodes (which show only their picture) the
// key, which is the name of the floor or wall ("FloorC", "WallK").
constexpr std::string_view componentName(const PaletteNode& node) {
    return node.caption.empty() ? node.key : node.caption;
}

// A category node ("Map Tiles", "Doors", ...) holds the component nodes and
// selects nothing itself.
constexpr bool isCategory(const PaletteNode& node) {
    return node.field == SelectionField::None;
}

// The component node that sets `field` to `code`, or nothing.
const PaletteNode* componentFor(SelectionField field, std::int16_t code);

// The key of the picture a scenery code draws ("WallB" for wall 2, "cryosw" for
// 81), or an empty view for 0 and for codes the editor does not know.
std::string_view sceneryPictureKey(std::int16_t code);

// The name of the component that sets `field` to `code` ("Squad 1", "CAT"), or
// "LAYER code N" for a code the palette does not set ("scenery code 30").
std::string componentText(SelectionField field, std::int16_t code);

// The file of element `element` of a direction set, or an empty view.
std::string_view directionPictureFile(DirectionSet set, int element);

} // namespace zeziviv
