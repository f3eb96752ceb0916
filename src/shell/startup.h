#pragma once

// Start-up of the editor: the pictures from the bitmap folder beside the program
// (or, installed, in the data folder), then the main window. A picture that cannot be loaded ends
// start-up with a message naming the file and the reason, on standard error and in a message box,
// and no window.

#include <QString>
#include <memory>

namespace zeziviv {

class Zeziviv;
struct PictureLoadError;

// The main window, built from the pictures of pictureFolders(programFolder), or nothing
// when a picture could not be loaded (the user has been told).
std::unique_ptr<Zeziviv> startEditor(const QString& programFolder);

// Tells the user that start-up failed: the line on standard error, then a
// message box.
void reportStartupFailure(const PictureLoadError& error);

} // namespace zeziviv
