#pragma once

// File, Export As Image...: the dialog that asks for the picture's file and
// scale, and the command that draws the whole map as `zeziviv-map render` does
// and writes it (core/session/image_export.h).

#include "core/session/image_export.h"

#include <QDialog>
#include <optional>
#include <string>

class QAction;
class QButtonGroup;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zeziviv {

class PictureSet;
class Zeziviv;

// "Export As Image": the file (typed, or chosen with Browse...) and the scale.
// Export writes; a name without a suffix gets ".png", a file that `check`
// refuses (the open map's file: FileCommands::outputCheck) is told and the
// dialog stays, and an existing file is only replaced after a Yes.
class ExportImageDialog : public QDialog {
    Q_OBJECT

public:
    ExportImageDialog(const ImageExportChoice& proposed, OutputCheck check,
                      QWidget* parent = nullptr);

    ImageExportChoice choice() const;

    // Shows the dialog modally: the choice, or nothing when cancelled.
    static std::optional<ImageExportChoice> ask(const ImageExportChoice& proposed,
                                                const OutputCheck& check, QWidget* parent);

public slots:
    void cmdBrowse_Click();
    void accept() override;

private:
    QLineEdit* txtImageFile_ = nullptr;
    QButtonGroup* scales_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    OutputCheck check_;
    // The name proposed, as bytes: a text that still reads as it, or as a name
    // in its folder, keeps those bytes (a folder whose name is not UTF-8).
    std::string proposed_;
    std::string chosen_;
};

// The picture of the map as `zeziviv-map render` draws it at `scale`, without
// a grid: the PNG's bytes, or the reason it could not be made.
std::variant<std::vector<std::uint8_t>, std::string>
mapImageBytes(const MapCells& cells, const PictureSet& pictures, int scale);

// Adds File, "Export As &Image..." to `file` for `window`, and returns it.
QAction* addExportImageCommand(QMenu* file, Zeziviv& window);

} // namespace zeziviv
