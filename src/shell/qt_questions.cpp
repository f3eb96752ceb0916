/*
 * Implements UserQuestions with modal Qt dialogs shown over parent_. File names go through
 * askFileName, which sets up a CheckedFileDialog, picks its starting folder from the shown name or
 * from lastFolder_, and turns the chosen text back into exact bytes with exactFileName. The folder
 * chosen is remembered in QSettings under lastFolder. The Yes/No warnings share askWarningYesNo,
 * and each message box here uses plain text, so names holding markup characters show as typed.
 */
#include "shell/qt_questions.h"

#include "core/document/message_text.h"
#include "platform/file_names.h"
#include "shell/map_id_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <cstdio>

namespace zeziviv {

namespace {

const QString kLastFolderKey = QStringLiteral("lastFolder");

// A file dialog that refuses a name its check refuses (told over the dialog,
// which stays open) before the dialog asks whether to replace the file.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(QWidget* parent, OutputCheck check)
        : QFileDialog(parent), check_(std::move(check)) {}

protected:
    // This runs before QFileDialog's own accept, so a refused name stops the dialog before it can
    // ask about replacing a file. The error box is parented to the dialog itself, and returning
    // without calling the base class leaves the dialog open for another name.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (check_ && !chosen.isEmpty() && !chosen.front().isEmpty()) {
            // A name that exactFileName cannot convert passes here unchecked, since no reason is
            // asked for; askFileName refuses it and tells why after the dialog closes.
            if (const std::optional<std::string> exact = exactFileName(chosen.front(), nullptr)) {
                if (const std::optional<std::string> refused = check_(*exact)) {
                    QtQuestions(this).tellError(*refused);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    OutputCheck check_;
};

} // namespace

// The remembered folder is read once; with no setting yet, it starts at the process's working
// directory.
QtQuestions::QtQuestions(QWidget* parent)
    : parent_(parent),
      lastFolder_(QSettings().value(kLastFolderKey, QDir::currentPath()).toString()) {}

// Yes is the default; Escape and the close box stand for Cancel.
SaveAnswer QtQuestions::askSaveChanges() {
    QMessageBox prompt(QMessageBox::NoIcon, QStringLiteral("Map has changed"),
                       QStringLiteral("Do you wish to save changes to the map?"),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    prompt.setObjectName(QStringLiteral("SavePrompt"));
    prompt.setDefaultButton(QMessageBox::Yes);
    prompt.setEscapeButton(QMessageBox::Cancel);
    prompt.setTextFormat(Qt::PlainText);
    // exec returns the button pressed; Cancel, Escape and the close box all reach the default
    // branch.
    switch (prompt.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<std::string> QtQuestions::askOpenFileName(const std::string& fileName) {
    return askFileName(QFileDialog::AcceptOpen, fileName);
}

std::optional<std::string> QtQuestions::askSaveFileName(const std::string& fileName,
                                                        const OutputCheck& check) {
    return askFileName(QFileDialog::AcceptSave, fileName, check);
}

std::optional<std::string> QtQuestions::askFileName(QFileDialog::AcceptMode mode,
                                                    const std::string& fileName,
                                                    const OutputCheck& check) {
    CheckedFileDialog dialog(parent_, check);
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("OpenDialog")
                                                         : QStringLiteral("SaveDialog"));
    dialog.setOptions(fileDialogOptions_);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Map files (*.map)"), QStringLiteral("All files (*)")});
    // A typed name without a suffix is taken as it is when opening ("MISSION7"),
    // and gets ".map" when saving.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("map"));

    // Start in the folder of the name shown (the current file's), else (a bare
    // name, a folder that is gone) in the last folder used.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(fileName));
    const QFileInfo info(shown);
    // "maps/a.map" with an existing maps folder starts in that folder. "a.map" has no separator
    // and "/gone/a.map" names no folder, so both start in lastFolder_.
    const bool hasFolder = QDir::fromNativeSeparators(shown).contains(QLatin1Char('/')) &&
                           QFileInfo(info.absolutePath()).isDir();
    dialog.setDirectory(hasFolder ? info.absolutePath() : lastFolder_);
    // Only the leaf is preselected, since the directory is already set; an empty name preselects
    // nothing.
    if (!shown.isEmpty())
        dialog.selectFile(info.fileName());

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no name gives an empty string, which callers can tell apart from
    // nullopt, the answer to Cancel.
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::string();
    // The folder is remembered even when the name is refused just below.
    lastFolder_ = QFileInfo(chosen.front()).absolutePath();
    QSettings().setValue(kLastFolderKey, lastFolder_);
    // The dialog gives text: a name it could only show changed is refused
    // rather than taken for another file.
    QString why;
    const std::optional<std::string> exact = exactFileName(chosen.front(), &why);
    if (!exact)
        tellError(why.toStdString());
    return exact;
}

void QtQuestions::askMapId(MapDocument& document) {
    MapID::ask(document, parent_);
}

void QtQuestions::tellError(const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zeziviv"),
                    QString::fromStdString(message), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtQuestions::tellNotice(const std::string& message) {
    // The stream is flushed at once so that the notice is written without waiting for the buffer.
    std::fprintf(stderr, "zeziviv: %s\n", message.c_str());
    std::fflush(stderr);
    // The status bar is used only when the parent is a QMainWindow; any other parent gets the
    // error stream alone.
    if (auto* window = qobject_cast<QMainWindow*>(parent_))
        window->statusBar()->showMessage(fileNameText(message));
}

void QtQuestions::tellProgress(const std::string& fileName, std::uint64_t done,
                               std::uint64_t total) {
    // Sizes are shown in whole MiB: done >> 20 divides by 1,048,576 and drops the rest, so
    // 3,670,016 of 10,485,760 bytes reads "3 MiB of 10 MiB".
    if (auto* window = qobject_cast<QMainWindow*>(parent_))
        window->statusBar()->showMessage(fileNameText(
            "Saving " + elidedFileName(fileName) + ": copying the bytes after the map, " +
            countText(done >> 20, "MiB", "MiB") + " of " + countText(total >> 20, "MiB", "MiB")));
    // Lets the window repaint so the message shows during a long copy, while keyboard and mouse
    // events are left unprocessed, so no command can run in the middle of the save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QtQuestions::askReplaceChangedFile(const std::string& fileName) {
    // This is a warning with No as the default, so pressing Enter or Escape alone leaves the file
    // on disk as it is.
    return askWarningYesNo(QStringLiteral("ReplaceChangedFile"),
                           QStringLiteral("The map file %1 has changed on disk since it was "
                                          "opened or saved. Replace it?")
                               .arg(fileNameText(fileName)));
}

bool QtQuestions::askRestoreMap(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zeziviv"),
                    QFile::decodeName(QByteArray::fromStdString(question)),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setObjectName(QStringLiteral("RestoreMap"));
    box.setTextFormat(Qt::PlainText);
    // Yes is the default, so pressing Enter restores the kept map.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtQuestions::askOpenNotAMap(const std::string& question) {
    // The question is decoded as file-name bytes, in the same way as askRestoreMap's question.
    return askWarningYesNo(QStringLiteral("OpenNotAMap"),
                           QFile::decodeName(QByteArray::fromStdString(question)));
}

// A warning asked Yes or No, No the default and the answer to Escape.
bool QtQuestions::askWarningYesNo(const QString& name, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zeziviv"), text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::unique_ptr<UserQuestions> makeQuestions(QWidget* parent) {
    // Returned as the UserQuestions interface that the session code asks through.
    return std::make_unique<QtQuestions>(parent);
}

} // namespace zeziviv
