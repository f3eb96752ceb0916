/*
 * checkCampaign groups the maps that have both numbers set by campaign and then by mission in
 * ordered std::maps. It walks that grouping once for shared Map IDs and once for holes between
 * missions, then makes a pass over the input list for zero numbers, and finally adds the note for
 * several campaigns. The helpers in the unnamed namespace build the message texts. severity()
 * gives each kind its weight, and campaignCountText counts problems by that weight, so a new Kind
 * has to be handled in severity, campaignKindName and checkCampaign alike.
 */
#include "core/campaign/campaign_check.h"

#include "core/document/message_text.h"

#include <algorithm>
#include <map>

namespace zeziviv {

namespace {

using Kind = CampaignProblem::Kind;

// "a", "a and b", "a, b and c".
std::string listText(const std::vector<std::string>& items) {
    // Separators go before every item but the first: for {"a", "b", "c"}, i = 1 adds ", " and i =
    // 2, the last, adds " and ". An empty list gives "".
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string numberZeroText(const CampaignMap& map) {
    if (!map.hasMapId)
        return map.name + ": a version-1 file, which stores no campaign or mission number";
    // checkCampaign calls this only when a number is 0 or the file is version 1. Past the version
    // check, the last branch can therefore only mean that the mission number is 0.
    const std::string which = map.campaign == 0 && map.mission == 0
                                  ? "campaign and mission numbers are"
                              : map.campaign == 0 ? "campaign number is"
                                                  : "mission number is";
    return map.name + ": " + which + " 0, which the game takes as unset";
}

// first 2 and last 2 give "mission 2 is missing"; 3 and 4 give "missions 3 and 4 are missing"; 3
// and 6 give "missions 3 to 6 are missing".
std::string missingText(std::int16_t campaign, int first, int last) {
    const std::string head = "campaign " + std::to_string(campaign) + ": ";
    if (first == last)
        return head + "mission " + std::to_string(first) + " is missing";
    return head + "missions " + std::to_string(first) + (last == first + 1 ? " and " : " to ") +
           std::to_string(last) + " are missing";
}

} // namespace

// SeveralCampaigns, like any value not listed, ends as a Note.
CampaignProblem::Severity CampaignProblem::severity() const {
    switch (kind) {
    case Kind::SameMapId:
        return Severity::Error;
    case Kind::MissingMissions:
    case Kind::NumberZero:
        return Severity::Warning;
    case Kind::SeveralCampaigns:
        break;
    }
    return Severity::Note;
}

std::vector<CampaignProblem> checkCampaign(std::span<const CampaignMap> maps) {
    // The maps of each campaign, by mission; only maps with both numbers set.
    std::map<std::int16_t, std::map<std::int16_t, std::vector<std::size_t>>> campaigns;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const CampaignMap& map = maps[i];
        if (map.hasMapId && map.campaign != 0 && map.mission != 0)
            campaigns[map.campaign][map.mission].push_back(i);
    }

    std::vector<CampaignProblem> problems;
    for (const auto& [campaign, missions] : campaigns) {
        for (const auto& [mission, holders] : missions) {
            if (holders.size() < 2)
                continue;
            std::vector<std::string> names;
            for (const std::size_t i : holders)
                names.push_back(maps[i].name);
            problems.push_back({Kind::SameMapId, holders, campaign, mission, 0,
                                listText(names) + " have the same Map ID: campaign " +
                                    std::to_string(campaign) + ", mission " +
                                    std::to_string(mission)});
        }
    }
    for (const auto& [campaign, missions] : campaigns) {
        // The holes between the first mission there and the last: the maps
        // given may be a part of the campaign.
        int expected = missions.begin()->first;
        for (const auto& [mission, holders] : missions) {
            if (mission > expected) {
                const auto first = static_cast<std::int16_t>(expected);
                const auto last = static_cast<std::int16_t>(mission - 1);
                problems.push_back({Kind::MissingMissions,
                                    {},
                                    campaign,
                                    first,
                                    last,
                                    missingText(campaign, first, last)});
            }
            expected = mission + 1;
        }
    }
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const CampaignMap& map = maps[i];
        // This test is the exact opposite of the grouping test above, so each map is either
        // grouped or reported here, never both.
        if (!map.hasMapId || map.campaign == 0 || map.mission == 0)
            problems.push_back(
                {Kind::NumberZero, {i}, map.campaign, map.mission, 0, numberZeroText(map)});
    }
    // Only maps with both numbers set count towards the note; with one campaign or none, no note
    // is added.
    if (campaigns.size() > 1) {
        std::vector<std::string> numbers;
        for (const auto& entry : campaigns)
            numbers.push_back(std::to_string(entry.first));
        problems.push_back({Kind::SeveralCampaigns,
                            {},
                            0,
                            0,
                            0,
                            "the maps belong to " + std::to_string(campaigns.size()) +
                                " campaigns: " + listText(numbers)});
    }
    return problems;
}

std::string_view campaignKindName(CampaignProblem::Kind kind) {
    switch (kind) {
    case Kind::SameMapId:
        return "same-map-id";
    case Kind::MissingMissions:
        return "missing-missions";
    case Kind::NumberZero:
        return "number-zero";
    case Kind::SeveralCampaigns:
        return "several-campaigns";
    }
    return {};
}

std::string_view severityName(CampaignProblem::Severity severity) {
    switch (severity) {
    case CampaignProblem::Severity::Error:
        return "error";
    case CampaignProblem::Severity::Warning:
        return "warning";
    case CampaignProblem::Severity::Note:
        break;
    }
    return "note";
}

std::string campaignCountText(std::span<const CampaignProblem> problems) {
    using Severity = CampaignProblem::Severity;
    // Counts by severity() rather than by kind. add skips a zero count and puts ", " before every
    // part after the first.
    const auto count = [problems](Severity severity) {
        return static_cast<std::uint64_t>(
            std::count_if(problems.begin(), problems.end(), [severity](const auto& problem) {
                return problem.severity() == severity;
            }));
    };
    std::string text;
    const auto add = [&text](std::uint64_t n, const char* one, const char* many) {
        if (n == 0)
            return;
        if (!text.empty())
            text += ", ";
        text += countText(n, one, many);
    };
    add(count(Severity::Error), "error", "errors");
    add(count(Severity::Warning), "warning", "warnings");
    add(count(Severity::Note), "note", "notes");
    return text;
}

} // namespace zeziviv
