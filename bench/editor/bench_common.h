#pragma once

// What the editor's benchmarks share: the pictures the build draws into bmp/,
// and the folder those pictures sit in.

#include "platform/picture_set.h"

#include <QString>
#include <chrono>
#include <string>

namespace zeziviv::bench {

// The folder that holds the editor and its bmp/ folder in the build tree.
inline QString programFolder() {
    return QStringLiteral(ZEZIVIV_RUNTIME_DIR);
}

// The build's picture set, loaded once; ends the program when it cannot be read.
const PictureSet& builtPictures();

// The child side of the start-up figure: starts the application and shows the
// editor's window ("editor") or a bare QMainWindow ("bare"), then prints the
// seconds since `started` at which the window was first painted.
int runStartupProbe(const std::string& kind, std::chrono::steady_clock::time_point started);

} // namespace zeziviv::bench
