/*
 * Asks for the picture's file and scale, then hands the choice to ImageExport, which writes the
 * map's PNG. The menu command builds one exporter for the whole run. On each trigger it settles
 * any gesture, fetches the output check, and passes run two callbacks: one that shows the dialog
 * and one that renders the bytes. Inside the dialog, Browse only fills the text field. Accept
 * turns the text into an exact file name as bytes, adds the suffix, lets the check refuse it, asks
 * before replacing, and only then stores the name for choice().
 */
#include "shell/export_image.h"

#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/map_render.h"
#include "platform/png_file.h"
#include "shell/main_window.h"
#include "shell/qt_questions.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace zeziviv {

namespace {

// The name as the bytes the file system uses, the form the exporter takes.
std::string encoded(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

ExportImageDialog::ExportImageDialog(const ImageExportChoice& proposed, OutputCheck check,
                                     QWidget* parent)
    : QDialog(parent), check_(std::move(check)), proposed_(proposed.fileName),
      chosen_(proposed.fileName) {
    setObjectName(QStringLiteral("ExportImageDialog"));
    setWindowTitle(QStringLiteral("Export As Image"));
    setModal(true);

    // The field shows the name as text; the bytes stay in proposed_ for accept to go back to.
    txtImageFile_ = new QLineEdit(fileNameText(proposed.fileName), this);
    txtImageFile_->setObjectName(QStringLiteral("txtImageFile"));
    txtImageFile_->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    // Not an auto default, so Enter in the field presses Export rather than Browse.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &ExportImageDialog::cmdBrowse_Click);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtImageFile_);
    fileRow->addWidget(browse);

    scales_ = new QButtonGroup(this);
    auto* scaleRow = new QVBoxLayout;
    for (int scale : kExportScales) {
        const int pixels = kMapSize * kBoxPixels * scale;
        // The ampersand makes the scale's digit the mnemonic, and the English locale groups the
        // pixel count with commas whatever the system's locale.
        auto* option = new QRadioButton(QStringLiteral("&%1 x (%2 x %2 pixels)")
                                            .arg(scale)
                                            .arg(QLocale(QLocale::English).toString(pixels)),
                                        this);
        option->setObjectName(QStringLiteral("optScale%1").arg(scale));
        option->setChecked(scale == proposed.scale);
        // Each button's id is its scale, so the checked id is the chosen scale.
        scales_->addButton(option, scale);
        scaleRow->addWidget(option);
    }
    // A proposed scale that is not offered checks the first button, so choice() gives an offered
    // scale.
    if (scales_->checkedButton() == nullptr)
        scales_->buttons().front()->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cmdExport_ = buttons->addButton(QStringLiteral("&Export"), QDialogButtonBox::AcceptRole);
    cmdExport_->setObjectName(QStringLiteral("cmdExport"));
    cmdExport_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportImageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportImageDialog::reject);
    // Nothing to write without a name.
    const auto enableExport = [this] { cmdExport_->setEnabled(!txtImageFile_->text().isEmpty()); };
    connect(txtImageFile_, &QLineEdit::textChanged, this, enableExport);
    // Called once by hand, since the field's first text was set before the connection.
    enableExport();

    auto* form = new QFormLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(txtImageFile_);
    form->addRow(fileLabel, fileRow);
    form->addRow(QStringLiteral("Scale:"), scaleRow);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addWidget(buttons);
}

// The scale is read from the buttons as they stand; the file is the last one accept took.
ImageExportChoice ExportImageDialog::choice() const {
    return {chosen_, scales_->checkedId()};
}

void ExportImageDialog::cmdBrowse_Click() {
    // A relative text is resolved against the current folder, and the browser opens there.
    const QFileInfo shown(txtImageFile_->text());
    QFileDialog dialog(this, QStringLiteral("Export As Image"), shown.absolutePath());
    dialog.setObjectName(QStringLiteral("ImageFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("PNG pictures (*.png)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Export asks before replacing a file, once the name is known to be one
    // that may be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(shown.fileName());
    // A cancelled browser leaves the field as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    txtImageFile_->setText(dialog.selectedFiles().front());
}

void ExportImageDialog::accept() {
    // The text as bytes: the proposed folder's own where the text still reads
    // as it; a name that may stand for another file is refused, as Save As does.
    QString why;
    const std::optional<std::string> exact =
        exactFileNameBeside(txtImageFile_->text(), proposed_, &why);
    if (!exact) {
        QtQuestions(this).tellError(why.toStdString());
        return;
    }
    const std::string fileName = withImageSuffix(*exact);
    // The field shows the name as it will be written, suffix and all, even when a later step keeps
    // the dialog open.
    txtImageFile_->setText(fileNameText(fileName));
    // Refused before anything is asked: no Yes replaces the open map.
    if (const std::optional<std::string> refused = check_ ? check_(fileName) : std::nullopt) {
        QtQuestions(this).tellError(*refused);
        return;
    }
    if (fileStamp(fileName)) {
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Zeziviv"),
            QStringLiteral("%1 already exists. Replace it?").arg(fileNameText(fileName)),
            QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("ReplaceImageFile"));
        box.setTextFormat(Qt::PlainText);
        // No is both the default and the Escape answer, so only a chosen Yes replaces the file;
        // anything else leaves the dialog open.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    // chosen_ changes only here, so after a cancel choice() still holds the proposed name.
    chosen_ = fileName;
    QDialog::accept();
}

std::optional<ImageExportChoice> ExportImageDialog::ask(const ImageExportChoice& proposed,
                                                        const OutputCheck& check, QWidget* parent) {
    ExportImageDialog dialog(proposed, check, parent);
    // Anything but acceptance, closing the window included, gives nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::variant<std::vector<std::uint8_t>, std::string>
mapImageBytes(const MapCells& cells, const PictureSet& pictures, int scale) {
    const auto png = mapPng(cells, pictures, RenderOptions{scale, false});
    // The renderer's failure text becomes the string side of the result; a picture's bytes are
    // copied into the vector.
    if (const auto* reason = std::get_if<QString>(&png))
        return reason->toStdString();
    const QByteArray& bytes = std::get<QByteArray>(png);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QAction* addExportImageCommand(QMenu* file, Zeziviv& window) {
    QAction* action = file->addAction(QStringLiteral("Export As &Image..."));
    action->setObjectName(QStringLiteral("mnuExportImage"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // The last choice, kept for the next export of the same map in this run.
    auto exporter = std::make_shared<ImageExport>(systemFiles());
    QObject::connect(action, &QAction::triggered, &window, [&window, exporter] {
        const EditorState& state = window.editorState();
        // A drag under way ends first, so that the picture shows it.
        state.settleGesture();
        QtQuestions questions(&window);
        // One check per command, given both to the dialog, where it refuses a name before the
        // replace question, and to run.
        const OutputCheck check = window.fileCommands().outputCheck(FileCommands::Output::Picture);
        exporter->run(
            state.document(),
            [&window, &check](const ImageExportChoice& proposed) {
                ImageExportChoice shown = proposed;
                // A bare name (an untitled map's) is proposed in the folder the
                // file dialogs used last.
                const QString name = fileNameText(proposed.fileName);
                // For example, a.png with last folder D becomes D/a.png; an absolute name is shown
                // as proposed.
                if (QFileInfo(name).isRelative())
                    shown.fileName =
                        encoded(QDir(QtQuestions(&window).lastFolder()).filePath(name));
                return ExportImageDialog::ask(shown, check, &window);
            },
            [&state, &window](int scale) {
                // The cells are read when the picture is drawn, after the dialog has closed.
                return mapImageBytes(state.document().cells, window.pictures(), scale);
            },
            check, questions);
    });
    return action;
}

} // namespace zeziviv
