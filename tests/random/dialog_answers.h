#pragma once

// Answers every modal dialog the editor shows, at random, without a real user:
// a filter on the application sees a dialog being shown and posts its answer,
// which the dialog's own event loop then runs. Nested dialogs (the question
// before replacing a file, the Map ID dialog's complaint) are answered the same
// way from inside the outer answer. Each dialog is recorded, so that the run
// can tell afterwards what the editor asked and what it was told.

#include "core/document/map_document.h"
#include "random_source.h"

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QFileDialog;
class QMessageBox;

namespace zeziviv {
class MapID;
}

struct DialogRecord {
    enum class Kind {
        SavePrompt, // "Map has changed"
        Question,   // any other Yes/No box: a shift, replacing a file
        Message,    // a box with OK only: a failure, a file not found
        OpenDialog,
        SaveDialog,
        MapId,
        Other,
    };
    Kind kind = Kind::Other;
    // Yes, OK, or a file chosen and the dialog accepted.
    bool accepted = false;
    // Cancel on a box that has it (the save prompt).
    bool cancelled = false;
    // The text shown, or the file chosen.
    QString detail;
    // The document as it stood when the dialog closed (after a Map ID, with the
    // numbers entered) or, for the open dialog, when it was shown.
    zeziviv::MapDocument document;
};

class DialogAnswers : public QObject {
public:
    // File dialogs pick their names in `folder`; `document` gives the editor's
    // document for the records.
    DialogAnswers(RandomSource& random, const QDir& folder,
                  std::function<const zeziviv::MapDocument&()> document);
    ~DialogAnswers() override;

    // The dialogs shown since the last call, in the order they were shown.
    std::vector<DialogRecord> takeRecords();

    // Names the save dialog offers, relative to the folder; a name without a
    // suffix gets ".map" from the dialog.
    static const std::vector<QString>& saveNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(const QPointer<QDialog>& dialog);
    void answerMessage(QMessageBox* box);
    void answerFileDialog(QFileDialog* dialog);
    void answerMapId(zeziviv::MapID* dialog);
    DialogRecord& record(DialogRecord::Kind kind, QString detail = {});

    RandomSource& random_;
    QDir folder_;
    std::function<const zeziviv::MapDocument&()> document_;
    std::vector<DialogRecord> records_;
};
