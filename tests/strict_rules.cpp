// Linked into every test program: a test that breaks a rule of the editor's
// model (a second MapWriter while one is open, a step taken back under an open
// writer) fails at once, whatever the build's assertions.

#include "core/session/map_model.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[maybe_unused]] const bool strictRules = [] {
    zeziviv::setRuleHandler([](std::string_view what) {
        std::fprintf(stderr, "A rule of the editor's model was broken: %.*s\n",
                     static_cast<int>(what.size()), what.data());
        std::abort();
    });
    return true;
}();

} // namespace
