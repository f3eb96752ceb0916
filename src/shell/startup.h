#pragma once

// Start-up of the editor: the pictures from the bitmap folder beside the program
// (or, installed, in the data folder), then the main window. A picture that cannot be loaded ends
// start-up with a message naming the file and the reason, on standard error and in a message box,
// and no window.

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace zeziviv {

class RecoveryKeeper;
class UserQuestions;
class Zeziviv;
struct PictureLoadError;

// The main window, built from the pictures of pictureFolders(programFolder), or nothing
// when a picture could not be loaded (the user has been told).
std::unique_ptr<Zeziviv> startEditor(const QString& programFolder);

// Tells the user that start-up failed: the line on standard error, then a
// message box.
void reportStartupFailure(const PictureLoadError& error);

// The editor's run once its window is built and shown, as the program runs it:
// the recovery file kept from the first question on (its troubles said on the
// status bar), the maps left behind offered, the file `fileName` opened (a
// folder: listed in the Campaign dock), then
// the event loop until the window closes, which removes the recovery file.
// When the system asks the program to end (SIGTERM, SIGHUP) at any point, a
// question open closes, nothing more is asked, read or saved, the recovery file
// stays written and the run ends at once. Returns the exit status: the event
// loop's, or 128 + the signal.
int runEditor(Zeziviv& window, RecoveryKeeper& recovery, UserQuestions& questions,
              const std::optional<std::string>& fileName);

} // namespace zeziviv
