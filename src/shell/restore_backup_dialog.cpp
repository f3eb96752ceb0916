/*
 * Shows the kept backups in a list whose rows follow backups_ in order, so the index of the
 * current row is the backup that chosen returns. choose is the entry point: it fetches the backups
 * from FileCommands, tells the user when there are none, and otherwise runs the dialog modally.
 */
#include "shell/restore_backup_dialog.h"

#include "core/session/file_commands.h"
#include "platform/file_names.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeziviv {

RestoreBackupDialog::RestoreBackupDialog(std::vector<Backup> backups, QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
    setObjectName(QStringLiteral("RestoreBackupDialog"));
    setWindowTitle(QStringLiteral("Restore Backup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Earlier versions of your maps, newest first. The one you open is "
                       "shown as a changed map: save it to put it back."),
        this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("backupList"));
    for (const Backup& backup : backups_) {
        // savedNs is in nanoseconds; dividing by 1,000,000 gives the milliseconds that QDateTime
        // takes, so 1,500,000,000 ns becomes 1,500 ms.
        const QDateTime saved = QDateTime::fromMSecsSinceEpoch(backup.savedNs / 1000000);
        const QString name = fileNameText(backup.fileName);
        auto* row =
            new QListWidgetItem(QStringLiteral("%1   %2").arg(
                                    saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), name),
                                list_);
        row->setToolTip(name);
    }
    // The first row is preselected, so pressing Open at once returns backups_[0].
    list_->setCurrentRow(0);
    list_->setMinimumWidth(480);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking a row or pressing Enter on it accepts the dialog with that row current.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
}

std::optional<Backup> RestoreBackupDialog::chosen() const {
    const int row = list_->currentRow();
    // When no row is current, nothing is returned, even after Open.
    if (row < 0 || static_cast<std::size_t>(row) >= backups_.size())
        return std::nullopt;
    return backups_[static_cast<std::size_t>(row)];
}

std::optional<Backup> RestoreBackupDialog::choose(const FileCommands& files, QWidget* parent) {
    std::vector<Backup> backups;
    // A FileCommands without a backups store is treated like one that has no backups kept.
    if (files.backups())
        backups = files.backups()->all();
    if (backups.empty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Zeziviv"),
                        QStringLiteral("No backups have been kept yet. A backup of a map file is "
                                       "kept each time a save replaces it."),
                        QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("NoBackups"));
        box.exec();
        return std::nullopt;
    }
    RestoreBackupDialog dialog(std::move(backups), parent);
    // Cancel, Escape and closing the dialog give nothing; only an accepted dialog reads the
    // selection.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace zeziviv
