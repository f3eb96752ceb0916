#pragma once

// Prints the benchmarks as the console does and, at the end, a table of the
// figures that matter: each editor figure beside its baseline from the same run,
// as medians over the repetitions, with the ratio and the goal it is held to.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace zeziviv::bench {

// One line of the table. `baseline` empty: the figure stands alone. `perItem`
// divides the editor's median (a figure per box, say).
struct Figure {
    std::string title;
    std::string editor;
    std::string baseline;
    double goalRatio = 0;        // 0: no goal on the ratio
    double goalMicroseconds = 0; // 0: no goal on the time itself
    int perItem = 1;
};

class RatioTable : public benchmark::ConsoleReporter {
public:
    explicit RatioTable(std::vector<Figure> figures);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // Median real time per iteration, in microseconds, of a benchmark by name;
    // negative when it did not run.
    double medianMicroseconds(const std::string& name) const;
    // Whether every figure that ran met its goals.
    bool goalsMet() const { return goalsMet_; }

private:
    struct Times {
        double median = -1; // from the "median" aggregate
        double single = -1; // from a run without repetitions
    };
    std::vector<Figure> figures_;
    std::map<std::string, Times> times_;
    bool goalsMet_ = true;
};

} // namespace zeziviv::bench
