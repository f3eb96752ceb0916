#pragma once

// File, Restore Backup...: the versions of map files put aside before saves
// replaced them, newest first, each with the time it was saved and its file.
// The chosen one is opened by FileCommands::restoreBackup as a changed map.

#include "core/session/backups.h"

#include <QDialog>
#include <optional>
#include <vector>

class QListWidget;

namespace zeziviv {

class FileCommands;

class RestoreBackupDialog : public QDialog {
    Q_OBJECT

public:
    RestoreBackupDialog(std::vector<Backup> backups, QWidget* parent = nullptr);

    // The backup chosen with OK; nothing after Cancel, or when none are kept
    // (which is told).
    static std::optional<Backup> choose(const FileCommands& files, QWidget* parent);

    std::optional<Backup> chosen() const;

private:
    std::vector<Backup> backups_;
    QListWidget* list_ = nullptr;
};

} // namespace zeziviv
