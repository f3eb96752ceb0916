#include "art/art.h"

#include "art/drawings.h"
#include "core/catalogue/catalogue.h"

#include <QPainter>
#include <algorithm>

namespace zeziviv::art {

namespace {

using detail::Side;

constexpr int kFirstFloor = 1;
constexpr int kLastFloor = kFirstFloor + detail::kVariantCount - 1;
constexpr int kLastWall = kFirstWallPicture + kWallCount - 1;

const DirectionPictureRow* directionRow(std::string_view fileName) {
    const auto found =
        std::find_if(kDirectionPictures.begin(), kDirectionPictures.end(),
                     [&](const DirectionPictureRow& r) { return r.file == fileName; });
    return found == kDirectionPictures.end() ? nullptr : &*found;
}

const PictureRow* pictureRow(std::string_view fileName) {
    const auto found = std::find_if(kPictures.begin(), kPictures.end(),
                                    [&](const PictureRow& r) { return r.file == fileName; });
    return found == kPictures.end() ? nullptr : &*found;
}

Side sideOf(int element) {
    return static_cast<Side>(element & 3);
}

// The arrow of Marine exit element e points away from the floor, which lies to
// side e; the element's file is named after the arrow.
Side opposite(Side s) {
    return static_cast<Side>((static_cast<int>(s) + 2) & 3);
}

QImage directionPicture(const DirectionPictureRow& row) {
    switch (row.set) {
    case DirectionSet::StealerEntry:
        return detail::stealerEntry(sideOf(row.element));
    case DirectionSet::MarineExit:
        return detail::marineExit(opposite(sideOf(row.element)));
    case DirectionSet::DoorCache: {
        // Pairs closed, open: w, n, e, s. West and east doors stand upright.
        const int pair = row.element / 2;
        return detail::door(pair % 2 == 0, row.element % 2 == 1, pair >= 2);
    }
    }
    return {};
}

} // namespace

QImage picture(std::string_view fileName) {
    // The door, entry and exit files are direction pictures; some of them are
    // also component pictures, and both holders show the same drawing.
    if (const DirectionPictureRow* row = directionRow(fileName))
        return directionPicture(*row);
    const PictureRow* row = pictureRow(fileName);
    if (!row)
        return {};
    if (row->position >= kFirstFloor && row->position <= kLastFloor)
        return detail::floorSection(row->position - kFirstFloor);
    if (row->position >= kFirstWallPicture && row->position <= kLastWall)
        return detail::wallSection(row->position - kFirstWallPicture);
    if (row->key == "MarEnt1")
        return detail::squadEntry(1);
    if (row->key == "MarEnt2")
        return detail::squadEntry(2);
    return detail::item(row->key);
}

PictureRole pictureRole(std::string_view fileName) {
    if (const DirectionPictureRow* row = directionRow(fileName))
        return row->set == DirectionSet::DoorCache ? PictureRole::Overlay : PictureRole::Replace;
    const PictureRow* row = pictureRow(fileName);
    if (!row)
        return PictureRole::Unknown;
    if ((row->position >= kFirstFloor && row->position <= kLastFloor) ||
        (row->position >= kFirstWallPicture && row->position <= kLastWall))
        return PictureRole::Base;
    return PictureRole::Overlay;
}

QImage blankCell() {
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int last = kPictureSize - 1;
    image.setPixel(0, 0, kBlankDot);
    image.setPixel(last, 0, kBlankDot);
    image.setPixel(0, last, kBlankDot);
    image.setPixel(last, last, kBlankDot);
    return image;
}

} // namespace zeziviv::art
