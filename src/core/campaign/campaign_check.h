#pragma once

// The rules of a campaign: the maps of a folder (or the files given to
// `zeziviv-map check`) taken together. The game finds a mission by its Map ID,
// the campaign and mission numbers a map stores, and takes 0 as unset:
// - error: two or more maps with the same campaign and mission numbers (the game
//   loads one of them for all);
// - warning: missions missing between a campaign's first and last mission there
//   ("campaign 2: mission 2 is missing"): the maps may be a part of a campaign;
// - warning: a map whose campaign or mission number is 0, or a version-1 file,
//   which stores neither;
// - note: maps of more than one campaign.
// Only maps with both numbers set take part in the first, second and last rules.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeziviv {

// What the campaign rules know of one map.
struct CampaignMap {
    std::string name;     // as the messages name it (bytes)
    bool hasMapId = true; // false: a version-1 file, which stores no numbers
    std::int16_t campaign = 0;
    std::int16_t mission = 0;
    bool operator==(const CampaignMap&) const = default;
};

struct CampaignProblem {
    enum class Kind {
        SameMapId,        // error
        MissingMissions,  // warning
        NumberZero,       // warning (also a version-1 file)
        SeveralCampaigns, // note
    };
    enum class Severity { Error, Warning, Note };

    Kind kind = Kind::SameMapId;
    // The maps it names, by their places in the list checked: the maps of one
    // Map ID, the map with a 0; none for missing missions and the note.
    std::vector<std::size_t> maps;
    std::int16_t campaign = 0;    // SameMapId, MissingMissions
    std::int16_t mission = 0;     // SameMapId: its mission; MissingMissions: the first missing
    std::int16_t lastMission = 0; // MissingMissions: the last missing
    std::string what;

    Severity severity() const;
    bool operator==(const CampaignProblem&) const = default;
};

// The problems of the maps taken together: the errors by campaign and mission,
// then the missing missions by campaign, then the maps with a 0 in their order,
// then the note.
std::vector<CampaignProblem> checkCampaign(std::span<const CampaignMap> maps);

// A short name for the kind, for machine-readable output ("same-map-id").
std::string_view campaignKindName(CampaignProblem::Kind kind);
// "error", "warning" or "note".
std::string_view severityName(CampaignProblem::Severity severity);

// "1 error, 2 warnings, 1 note", leaving out the kinds there are none of; empty
// for no problems.
std::string campaignCountText(std::span<const CampaignProblem> problems);

} // namespace zeziviv
