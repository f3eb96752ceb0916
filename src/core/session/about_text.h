#pragma once

// The text of the About box: six lines joined by a lone carriage return each,
// with no line feed and nothing after the last line.

#include <string>

namespace zeziviv {

inline std::string aboutText() {
    return "Zeziviv - Map editor for Rararizu\r"
           "Written by the Zeziviv developers\r"
           "\r"
           "Version 1.2    24-Sep-2002\r"
           "Additional code by the Zeziviv developers\r"
           "Map graphics by the Zeziviv developers";
}

} // namespace zeziviv
