#pragma once

// The session's questions asked with real dialogs: the "Map has changed" prompt,
// the open and save file dialogs, the Map ID dialog, the failure message box and
// the question before writing over a file changed on disk, the question before
// opening a file that does not look like a map, and the start-up
// question about a map kept from a run that did not close normally.

#include "core/session/file_commands.h"

#include <QFileDialog>
#include <QString>
#include <memory>

class QWidget;

namespace zeziviv {

class QtQuestions : public UserQuestions {
public:
    // Every dialog is shown over `parent`.
    explicit QtQuestions(QWidget* parent);

    SaveAnswer askSaveChanges() override;
    std::optional<std::string> askOpenFileName(const std::string& fileName) override;
    std::optional<std::string> askSaveFileName(const std::string& fileName,
                                               const OutputCheck& check) override;
    void askMapId(MapDocument& document) override;
    void tellError(const std::string& message) override;
    // On the window's status bar and the error stream.
    void tellNotice(const std::string& message) override;
    // On the window's status bar; the window goes on drawing meanwhile (input
    // waits until the save is done).
    void tellProgress(const std::string& fileName, std::uint64_t done,
                      std::uint64_t total) override;
    bool askReplaceChangedFile(const std::string& fileName) override;
    bool askRestoreMap(const std::string& question) override;
    bool askOpenNotAMap(const std::string& question) override;

    // Options added to both file dialogs (Qt's own dialog instead of the desktop's,
    // for example).
    void setFileDialogOptions(QFileDialog::Options options) { fileDialogOptions_ = options; }
    // The folder a file dialog starts in when the name it shows has none: the
    // folder of the last name chosen (kept in the settings from one run to the
    // next), at first the working folder.
    const QString& lastFolder() const { return lastFolder_; }

private:
    bool askWarningYesNo(const QString& name, const QString& text);
    std::optional<std::string> askFileName(QFileDialog::AcceptMode mode,
                                           const std::string& fileName,
                                           const OutputCheck& check = {});

    QWidget* parent_;
    QFileDialog::Options fileDialogOptions_;
    QString lastFolder_;
};

// The questions the main window asks through, shown over `parent`.
std::unique_ptr<UserQuestions> makeQuestions(QWidget* parent);

} // namespace zeziviv
