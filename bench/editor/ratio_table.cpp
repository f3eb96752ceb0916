/*
 * Records each benchmark's real time as runs are reported, keyed by function name and arguments.
 * After the console output, it prints a table that sets each figure's editor time beside its
 * baseline and checks the figure's goals. Finalize reads what ReportRuns stored, so it only gives
 * figures once every run has been reported.
 */
#include "ratio_table.h"

#include <cstdio>
#include <utility>

namespace zeziviv::bench {

namespace {

// Converts to microseconds. For example, 2500 ns gives 2.5, and a unit not listed passes through
// unchanged.
double toMicroseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1000.0;
    case benchmark::kMicrosecond:
        return value;
    case benchmark::kMillisecond:
        return value * 1000.0;
    case benchmark::kSecond:
        return value * 1e6;
    }
    return value;
}

std::string formatTime(double microseconds) {
    char text[32];
    if (microseconds < 0)
        return "-";
    // The unit follows the size: 0.25 prints as 250.0 ns, 12.34 as 12.3 us and 2500 as 2.50 ms.
    if (microseconds < 1.0)
        std::snprintf(text, sizeof text, "%.1f ns", microseconds * 1000.0);
    else if (microseconds < 1000.0)
        std::snprintf(text, sizeof text, "%.1f us", microseconds);
    else
        std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000.0);
    return text;
}

} // namespace

RatioTable::RatioTable(std::vector<Figure> figures)
    : benchmark::ConsoleReporter(OO_Tabular), figures_(std::move(figures)) {}

void RatioTable::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // A figure with arguments (a view's size and zoom) is named with them.
        const std::string& args = run.run_name.args;
        // A run of BM_X with args 8 is kept under BM_X/8, so each argument set keeps its own
        // times.
        Times& times = times_[args.empty() ? run.run_name.function_name
                                           : run.run_name.function_name + "/" + args];
        const double value = toMicroseconds(run.GetAdjustedRealTime(), run.time_unit);
        // Of the aggregates only the median is kept. Each plain run overwrites single, so with
        // repetitions single holds the last one.
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                times.median = value;
        } else {
            times.single = value;
        }
    }
    ConsoleReporter::ReportRuns(reports);
}

double RatioTable::medianMicroseconds(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end())
        return -1;
    // A name that had only other aggregates, such as a mean, still has both times at -1 and gives
    // -1.
    return found->second.median >= 0 ? found->second.median : found->second.single;
}

void RatioTable::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fflush(out);
    std::fprintf(
        out, "\nMedians of real time per operation, each beside its baseline from this run\n\n");
    std::fprintf(out, "%-44s %12s %12s %8s  %s\n", "figure", "editor", "baseline", "ratio", "goal");
    std::fprintf(out, "%s\n", std::string(100, '-').c_str());
    for (const Figure& figure : figures_) {
        double editor = medianMicroseconds(figure.editor);
        if (editor < 0)
            continue;
        editor /= figure.perItem;
        const double baseline =
            figure.baseline.empty() ? -1 : medianMicroseconds(figure.baseline) / figure.perItem;
        const double ratio = baseline > 0 ? editor / baseline : -1;

        std::string goal;
        bool met = true;
        char part[64];
        // For example, 3 us over a 2 us baseline gives a ratio of 1.5, which misses a goal of 1.2.
        if (figure.goalRatio > 0 && ratio > 0) {
            std::snprintf(part, sizeof part, "ratio <= %.1f", figure.goalRatio);
            goal += part;
            met = met && ratio <= figure.goalRatio;
        }
        if (figure.goalMicroseconds > 0) {
            std::snprintf(part, sizeof part, "%s%s", goal.empty() ? "" : ", ",
                          ("time <= " + formatTime(figure.goalMicroseconds)).c_str());
            goal += part;
            met = met && editor <= figure.goalMicroseconds;
        }
        // A figure with no goals prints an empty goal column and still counts as met.
        if (!goal.empty())
            goal += met ? "  met" : "  MISSED";
        goalsMet_ = goalsMet_ && met;

        char ratioText[16] = "-";
        if (ratio > 0)
            std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
        std::fprintf(out, "%-44s %12s %12s %8s  %s\n", figure.title.c_str(),
                     formatTime(editor).c_str(), formatTime(baseline).c_str(), ratioText,
                     goal.c_str());
    }
    std::fflush(out);
}

} // namespace zeziviv::bench
