#pragma once

// Where the editor keeps what lasts from one run to the next: its settings (the
// recent files, the last folder, the window's size, zoom and palette width, the
// tool windows) under its own organisation's name, "Zeziviv"
// (~/.config/Zeziviv/Zeziviv.conf), and its backups and recovery files in its
// data folder (~/.local/share/Zeziviv).

#include <QString>

namespace zeziviv {

// The organisation and the program, as the settings and the data folder name them.
inline constexpr char kSettingsName[] = "Zeziviv";

// Takes over the settings that earlier versions kept without an organisation
// name ("Unknown Organization/Zeziviv.conf") into those of the application's
// organisation and name: once, the first time the program runs under its own
// organisation's name. Their values are copied where the new settings have
// none; the old file stays as it was. Returns whether they were read now.
bool takeOverOldSettings();

// The folder of the backups and recovery files: the program's folder in the
// user's data folder, where it has always been, whatever the organisation's name.
QString dataFolder();

} // namespace zeziviv
