#pragma once

// The one stream of random choices of a run: the events and every answer given
// to the editor's dialogs come from it, so that a seed replays a run exactly.

#include <cstdint>
#include <random>

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : engine_(seed) {}

    // A number from 0 to n - 1.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 engine_;
};
