#include "dialog_answers.h"

#include "core/session/map_id_text.h"
#include "shell/map_id_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

DialogAnswers::DialogAnswers(RandomSource& random, const QDir& folder,
                             std::function<const zeziviv::MapDocument&()> document)
    : random_(random), folder_(folder), document_(std::move(document)) {
    qApp->installEventFilter(this);
}

DialogAnswers::~DialogAnswers() {
    qApp->removeEventFilter(this);
}

std::vector<DialogRecord> DialogAnswers::takeRecords() {
    return std::exchange(records_, {});
}

const std::vector<QString>& DialogAnswers::saveNames() {
    static const std::vector<QString> names{
        QStringLiteral("a.map"),         QStringLiteral("b.map"),
        QStringLiteral("typed"),         // the dialog adds ".map"
        QStringLiteral("long-tail.map"), // a longer file whose tail a save keeps
        QStringLiteral("version1.map"),  // an old file a save turns into version 2
        QStringLiteral("missing/x.map"), // a folder that does not exist: the write fails
        QStringLiteral("sub"),           // a folder: the dialog opens it and stays
    };
    return names;
}

bool DialogAnswers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isModal()) {
            // Runs once the dialog's own event loop is going.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QDialog>(dialog)] { answer(shown); },
                Qt::QueuedConnection);
        }
    }
    return false;
}

DialogRecord& DialogAnswers::record(DialogRecord::Kind kind, QString detail) {
    records_.push_back({kind, false, false, std::move(detail), document_()});
    return records_.back();
}

void DialogAnswers::answer(const QPointer<QDialog>& dialog) {
    if (dialog.isNull() || !dialog->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog.data()))
        answerMessage(box);
    else if (auto* files = qobject_cast<QFileDialog*>(dialog.data()))
        answerFileDialog(files);
    else if (auto* mapId = qobject_cast<zeziviv::MapID*>(dialog.data()))
        answerMapId(mapId);
    else
        record(DialogRecord::Kind::Other, dialog->windowTitle());
    // Whatever the answer left open is closed, so that no dialog waits for a user.
    if (!dialog.isNull() && dialog->isVisible())
        dialog->reject();
}

void DialogAnswers::answerMessage(QMessageBox* box) {
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* no = box->button(QMessageBox::No);
    if (yes != nullptr && no != nullptr) {
        const bool savePrompt = box->windowTitle() == QLatin1String("Map has changed");
        QAbstractButton* cancel = box->button(QMessageBox::Cancel);
        // The save prompt is called off now and then.
        const bool answerCancel = cancel != nullptr && random_.chance(5);
        const bool answerYes = !answerCancel && random_.chance(50);
        const std::size_t index = records_.size();
        DialogRecord& shown =
            record(savePrompt ? DialogRecord::Kind::SavePrompt : DialogRecord::Kind::Question,
                   box->text());
        shown.accepted = answerYes;
        shown.cancelled = answerCancel;
        (answerCancel ? cancel : answerYes ? yes : no)->click();
        records_[index].document = document_();
        return;
    }
    record(DialogRecord::Kind::Message, box->text()).accepted = true;
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->accept();
}

void DialogAnswers::answerFileDialog(QFileDialog* dialog) {
    const bool open = dialog->acceptMode() == QFileDialog::AcceptOpen;
    const std::size_t index = records_.size();
    record(open ? DialogRecord::Kind::OpenDialog : DialogRecord::Kind::SaveDialog);
    if (random_.chance(10))
        return; // cancelled

    QString name;
    if (open) {
        // Any file of the folder, now and then a name that is not there or a folder.
        const QStringList files =
            folder_.entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name);
        if (files.isEmpty() || random_.chance(6))
            name = QStringLiteral("nowhere.map");
        else if (random_.chance(3))
            name = QStringLiteral("sub");
        else
            name = files.at(random_.below(static_cast<int>(files.size())));
    } else {
        const std::vector<QString>& names = saveNames();
        name = names[static_cast<std::size_t>(random_.below(static_cast<int>(names.size())))];
    }
    const QString path = folder_.filePath(name);

    // Typed into the name field, as a user does: the field must not have the focus
    // for the dialog to fill it.
    if (QWidget* focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(path);
    const QString chosen = dialog->selectedFiles().value(0);
    if (QFileInfo(chosen).absolutePath() != QFileInfo(path).absolutePath()) {
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setText(path);
    }
    records_[index].detail = dialog->selectedFiles().value(0);
    static_cast<QDialog*>(dialog)->accept(); // may ask before replacing a file
    records_[index].accepted = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
}

void DialogAnswers::answerMapId(zeziviv::MapID* dialog) {
    auto* campaign = dialog->findChild<QLineEdit*>(QStringLiteral("txtCampaign"));
    auto* mission = dialog->findChild<QLineEdit*>(QStringLiteral("txtMission"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    const std::size_t index = records_.size();
    record(DialogRecord::Kind::MapId);
    if (campaign == nullptr || mission == nullptr || ok == nullptr || cancel == nullptr)
        return;

    const int choice = random_.below(10);
    if (choice < 7) {
        // Numbers in range; a 0 now and then, which the next save asks about again.
        campaign->setText(QString::number(random_.between(-2, 12)));
        mission->setText(QString::number(random_.between(0, 40)));
        ok->click();
    } else if (choice == 7) {
        // Out of range: the dialog complains and stays open; then Cancel.
        mission->setText(QStringLiteral("99999"));
        ok->click();
        if (dialog->isVisible())
            cancel->click();
    } else {
        cancel->click();
    }
    records_[index].accepted = choice < 7 && !dialog->isVisible();
    records_[index].detail = campaign->text() + QLatin1Char('/') + mission->text();
    // The numbers reach the map once the dialog has closed: record what OK gave.
    records_[index].document = document_();
    if (records_[index].accepted) {
        const auto numbers =
            zeziviv::readMapId(campaign->text().toStdString(), mission->text().toStdString());
        if (const auto* read = std::get_if<zeziviv::MapIdNumbers>(&numbers)) {
            records_[index].document.campaign = read->campaign;
            records_[index].document.mission = read->mission;
        }
    }
}
