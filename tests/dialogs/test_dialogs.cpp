// The real dialogs, offscreen: the save prompt, the Map ID dialog, the file
// dialogs through the file commands, the failure message and the About box.

#include "core/document/map_file.h"
#include "core/session/about_text.h"
#include "core/session/file_commands.h"
#include "core/session/recovery.h"
#include "editor_fixture.h"
#include "modal_poller.h"
#include "platform/file_io.h"
#include "shell/about_box.h"
#include "shell/map_id_dialog.h"
#include "shell/qt_questions.h"
#include "shell/restore_backup_dialog.h"

#include <QtTest>
#include <QtWidgets>
#include <functional>
#include <unistd.h>

using namespace zeziviv;

// The three ways the Map ID test ends the dialog: Enter on a focused OK, Enter on a focused
// Cancel, or the close box.
enum class CloseBy { EnterOnOK, EnterOnCancel, CloseBox };
// Registers these types with Qt's meta-type system so QTest data columns can hold them.
Q_DECLARE_METATYPE(CloseBy)
Q_DECLARE_METATYPE(zeziviv::SaveAnswer)
using AskQuestion = std::function<bool(zeziviv::QtQuestions&)>;
Q_DECLARE_METATYPE(AskQuestion)

namespace {

// Returns null when the modal widget is not a message box. The handlers then return false, and the
// poller offers the next modal widget on a later tick.
QMessageBox* messageBox(QWidget* modal) {
    return qobject_cast<QMessageBox*>(modal);
}

// What a message box showed, taken while it was open.
struct SeenMessageBox {
    QString title;
    QString text;
    // Starts at Warning, so a test expecting NoIcon fails if take never ran.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;

    void take(const QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = box.standardButtons();
    }
};

// Null unless the modal widget is the Map ID dialog.
MapID* mapIdDialog(QWidget* modal) {
    return qobject_cast<MapID*>(modal);
}

// Finds a line edit by its object name; returns null if the dialog has none by that name.
QLineEdit* box(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Finds a push button by its object name; returns null if the dialog has none by that name.
QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Each test that opens a modal dialog arms a ModalPoller first, then makes the blocking call. The
// handler records what it sees in captured locals, and the test checks those after the call
// returns.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The last folder goes to a settings file of the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void savePromptReturnsAnswer_data();
    void savePromptReturnsAnswer();
    void mapIdLayoutFollowsTwips();
    void mapIdShowsNumbersAndStoresOk();
    void mapIdOutOfRangeStoresNothingAndStaysOpen();
    void mapIdClosedOnlyByButtonsOrCloseBox_data();
    void mapIdClosedOnlyByButtonsOrCloseBox();
    void saveAsWritesMapThroughFileDialog();
    void saveAsAsksBeforeReplacing();
    void openDialogStartsAtCurrentFile();
    void openDialogTakesANameWithoutSuffix();
    void warningQuestionsDefaultToNo_data();
    void warningQuestionsDefaultToNo();
    void fileDialogRefusesANameThatMayBeAnotherFile();
    void restoreBackupListsVersionsNewestFirst();
    void restoreQuestionShowsTheQuestionAsked();
    void failedWriteIsToldNamingTheFile();
    void aboutBoxShowsSixLines();
};

// how names the way the prompt is answered. Escape and the close box count as Cancel, and Enter
// presses the default button, which is Yes.
void DialogsTest::savePromptReturnsAnswer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<SaveAnswer>("expected");
    QTest::newRow("yes") << "Yes" << SaveAnswer::Yes;
    QTest::newRow("no") << "No" << SaveAnswer::No;
    QTest::newRow("cancel") << "Cancel" << SaveAnswer::Cancel;
    QTest::newRow("escape") << "Escape" << SaveAnswer::Cancel;
    QTest::newRow("close box") << "close" << SaveAnswer::Cancel;
    QTest::newRow("enter on the default") << "Enter" << SaveAnswer::Yes;
}

void DialogsTest::savePromptReturnsAnswer() {
    QFETCH(QString, how);
    QFETCH(SaveAnswer, expected);
    QWidget parent;
    QtQuestions questions(&parent);
    SeenMessageBox seen;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

    // Armed before askSaveChanges, because that call blocks until the prompt closes. The handler
    // records the prompt and then answers it the way how names.
    ModalPoller poller([&](QWidget* modal) {
        QMessageBox* prompt = messageBox(modal);
        if (!prompt)
            return false;
        seen.take(*prompt);
        // Maps the default push button back to its standard button, so it can be compared with
        // QMessageBox::Yes.
        defaultButton = prompt->standardButton(prompt->defaultButton());
        if (how == "Escape")
            QTest::keyClick(prompt, Qt::Key_Escape);
        else if (how == "Enter")
            QTest::keyClick(prompt, Qt::Key_Return);
        else if (how == "close")
            prompt->close();
        else
            prompt
                ->button(how == "Yes"  ? QMessageBox::Yes
                         : how == "No" ? QMessageBox::No
                                       : QMessageBox::Cancel)
                ->click();
        return true;
    });
    // Returns only after the handler has answered the prompt, or after the poller rejects the
    // prompt at its deadline.
    const SaveAnswer answer = questions.askSaveChanges();

    QVERIFY(poller.answered());
    QCOMPARE(answer, expected);
    QCOMPARE(seen.title, QString("Map has changed"));
    QCOMPARE(seen.text, QString("Do you wish to save changes to the map?"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(defaultButton, QMessageBox::Yes);
}

// The dialog is only built here, never run, so no poller is needed to read its layout.
void DialogsTest::mapIdLayoutFollowsTwips() {
    MapDocument document;
    MapID dialog(document);
    QCOMPARE(dialog.windowTitle(), QString("Map ID"));
    QCOMPARE(dialog.size(), QSize(163, 113));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    // Expected object name, geometry and text for each control.
    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } controls[] = {
        {"Label1", {14, 21, 92, 22}, "Campaign number:"},
        {"Label2", {14, 49, 92, 22}, "Mission number:"},
        {"txtCampaign", {112, 14, 36, 22}, "0"},
        {"txtMission", {112, 42, 36, 22}, "0"},
        {"cmdOK", {14, 84, 50, 22}, "OK"},
        {"cmdCancel", {98, 84, 50, 22}, "Cancel"},
    };
    for (const auto& control : controls) {
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(control.name));
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->geometry(), control.geometry);
        // The text property is read the same way for labels, line edits and buttons.
        QCOMPARE(widget->property("text").toString(), control.text);
    }
    // The labels show their whole text within their fixed width.
    for (const char* name : {"Label1", "Label2"}) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label->sizeHint().width() <= label->width(), name);
    }
    for (const char* name : {"cmdOK", "cmdCancel"}) {
        // Neither button is a default, which is why Enter in a text box presses no button in
        // mapIdClosedOnlyByButtonsOrCloseBox.
        QVERIFY(!button(&dialog, name)->autoDefault());
        QVERIFY(!button(&dialog, name)->isDefault());
    }
    // Tab order: campaign, mission, OK, Cancel.
    QCOMPARE(box(&dialog, "txtCampaign")->nextInFocusChain(), box(&dialog, "txtMission"));
    QCOMPARE(box(&dialog, "txtMission")->nextInFocusChain(), button(&dialog, "cmdOK"));
    QCOMPARE(button(&dialog, "cmdOK")->nextInFocusChain(), button(&dialog, "cmdCancel"));
}

void DialogsTest::mapIdShowsNumbersAndStoresOk() {
    QWidget parent;
    QtQuestions questions(&parent);
    MapDocument document;
    document.campaign = 3;
    document.mission = -7;
    QString shownCampaign, shownMission, focused;

    // Records what the dialog shows and which control has focus, then types new numbers and clicks
    // OK.
    ModalPoller poller([&](QWidget* modal) {
        MapID* dialog = mapIdDialog(modal);
        if (!dialog)
            return false;
        shownCampaign = box(dialog, "txtCampaign")->text();
        shownMission = box(dialog, "txtMission")->text();
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        // The expected results below show how the typed text is read: "12abc" becomes 12 and " 4
        // 0" becomes 40.
        box(dialog, "txtCampaign")->setText("12abc");
        box(dialog, "txtMission")->setText(" 4 0");
        QTest::mouseClick(button(dialog, "cmdOK"), Qt::LeftButton);
        return true;
    });
    questions.askMapId(document);

    QVERIFY(poller.answered());
    QCOMPARE(shownCampaign, QString("3"));
    QCOMPARE(shownMission, QString("-7"));
    QCOMPARE(focused, QString("txtCampaign"));
    QCOMPARE(document.campaign, std::int16_t{12});
    QCOMPARE(document.mission, std::int16_t{40});
}

void DialogsTest::mapIdOutOfRangeStoresNothingAndStaysOpen() {
    QWidget parent;
    QtQuestions questions(&parent);
    MapDocument document;
    document.campaign = 3;
    document.mission = 4;
    QString message;
    bool stayedOpen = false;
    QString keptText;

    ModalPoller poller([&](QWidget* modal) {
        MapID* dialog = mapIdDialog(modal);
        if (!dialog)
            return false;
        box(dialog, "txtCampaign")->setText("9");
        box(dialog, "txtMission")->setText("40000");
        // Armed inside the outer handler before OK is clicked, because the click opens the range
        // message modally and blocks until it is answered.
        ModalPoller inner([&](QWidget* innerModal) {
            QMessageBox* told = messageBox(innerModal);
            if (!told)
                return false;
            message = told->text();
            told->button(QMessageBox::Ok)->click();
            return true;
        });
        // Returns only after the inner poller has clicked OK on the message.
        QTest::mouseClick(button(dialog, "cmdOK"), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        keptText = box(dialog, "txtMission")->text();
        // Cancel closes the dialog, which lets askMapId return to the test.
        QTest::mouseClick(button(dialog, "cmdCancel"), Qt::LeftButton);
        return true;
    });
    questions.askMapId(document);

    QVERIFY(poller.answered());
    QVERIFY2(message.contains("Mission number"), qPrintable(message));
    // The message must name the 16-bit range -32768 to 32767.
    QVERIFY2(message.contains("-32768") && message.contains("32767"), qPrintable(message));
    QVERIFY(stayedOpen);
    QCOMPARE(keptText, QString("40000"));
    // Neither number was stored, not even the campaign that was in range.
    QCOMPARE(document.campaign, std::int16_t{3});
    QCOMPARE(document.mission, std::int16_t{4});
}

void DialogsTest::mapIdClosedOnlyByButtonsOrCloseBox_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<bool>("stores");
    QTest::newRow("enter on focused OK") << CloseBy::EnterOnOK << true;
    QTest::newRow("enter on focused Cancel") << CloseBy::EnterOnCancel << false;
    QTest::newRow("close box") << CloseBy::CloseBox << false;
}

void DialogsTest::mapIdClosedOnlyByButtonsOrCloseBox() {
    QFETCH(CloseBy, closeBy);
    QFETCH(bool, stores);
    QWidget parent;
    QtQuestions questions(&parent);
    MapDocument document;
    document.campaign = 1;
    document.mission = 2;
    bool openAfterKeys = false;

    ModalPoller poller([&](QWidget* modal) {
        MapID* dialog = mapIdDialog(modal);
        if (!dialog)
            return false;
        QLineEdit* campaign = box(dialog, "txtCampaign");
        campaign->setText("5");
        // Focus goes to the text box so the key presses below reach it.
        campaign->setFocus();
        // Escape, and Enter in a text box, press no button.
        QTest::keyClick(campaign, Qt::Key_Escape);
        QTest::keyClick(campaign, Qt::Key_Return);
        // Keypad Enter is sent separately from Return because it arrives as a different key with
        // KeypadModifier.
        QTest::keyClick(campaign, Qt::Key_Enter, Qt::KeypadModifier);
        openAfterKeys = dialog->isVisible();
        // Only after the keys have failed to close the dialog does the handler end it in the way
        // the row names.
        switch (closeBy) {
        case CloseBy::EnterOnOK:
        case CloseBy::EnterOnCancel: {
            QPushButton* pressed =
                button(dialog, closeBy == CloseBy::EnterOnOK ? "cmdOK" : "cmdCancel");
            pressed->setFocus();
            QTest::keyClick(pressed, Qt::Key_Return);
            break;
        }
        case CloseBy::CloseBox:
            dialog->close();
            break;
        }
        return true;
    });
    questions.askMapId(document);

    QVERIFY(poller.answered());
    QVERIFY(openAfterKeys);
    QCOMPARE(document.campaign, std::int16_t(stores ? 5 : 1));
    QCOMPARE(document.mission, std::int16_t{2});
}

void DialogsTest::saveAsWritesMapThroughFileDialog() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget parent;
    QtQuestions questions(&parent);
    // Without the native dialog, the file dialog is a QFileDialog widget that activeModalWidget
    // returns and the handler can drive.
    questions.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    EditorState state;
    ClearMap(state);
    setUpMap(
        state,
        [&](MapDocument& d) {
            d.campaign = 2;
            d.mission = 5;
            d.cells.at(4, 2, kFloorLayer) = 3;
        },
        HistoryStart::Unsaved);
    FileCommands commands(state, questions, systemFiles());
    QStringList filters;
    QString suffix;
    bool asksBeforeReplacing = false;

    ModalPoller poller([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        asksBeforeReplacing = dialog->acceptMode() == QFileDialog::AcceptSave &&
                              !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (QWidget* focus = dialog->focusWidget())
            focus->clearFocus();
        // A name typed without the .map suffix; the dialog's default suffix should turn it into
        // newmap.map.
        dialog->selectFile(dir.filePath("newmap")); // typed without a suffix
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    QVERIFY(commands.saveAs());

    QVERIFY(poller.answered());
    QCOMPARE(filters, QStringList({"Map files (*.map)", "All files (*)"}));
    QCOMPARE(suffix, QString("map"));
    QVERIFY(asksBeforeReplacing);
    const QString written = dir.filePath("newmap.map");
    // The file written must have exactly this size.
    QCOMPARE(QFileInfo(written).size(), qint64{57236});
    QCOMPARE(QString::fromStdString(state.document().fileName), written);
    QVERIFY(!state.isChanged());
    MapDocument readBack;
    // readMapFile and writeMapFile return nothing falsy on success, hence the negation.
    QVERIFY(!readMapFile(written.toStdString(), readBack));
    QVERIFY(readBack.sameContent(state.document()));
}

void DialogsTest::saveAsAsksBeforeReplacing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("old.map");
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Existing contents that the test checks are still there after the declined save.
        file.write("not to be replaced");
    }
    QWidget parent;
    QtQuestions questions(&parent);
    questions.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    EditorState state;
    setUpMap(state, [&](MapDocument& d) {
        d.campaign = 1;
        d.mission = 1;
    });
    FileCommands commands(state, questions, systemFiles());
    bool asked = false;

    ModalPoller poller([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        if (QWidget* focus = dialog->focusWidget())
            focus->clearFocus();
        dialog->selectFile(existing);
        // Answers No to the question that accepting the name of an existing file raises.
        ModalPoller inner([&](QWidget* innerModal) {
            QMessageBox* question = messageBox(innerModal);
            if (!question)
                return false;
            asked = true;
            question->button(QMessageBox::No)->click();
            return true;
        });
        // Accepting an existing name raises the replace question. After No the dialog stays open,
        // so reject closes it and saveAs returns false.
        static_cast<QDialog*>(dialog)->accept();
        dialog->reject();
        return true;
    });
    QVERIFY(!commands.saveAs());

    QVERIFY(poller.answered());
    QVERIFY(asked);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not to be replaced"));
}

void DialogsTest::openDialogStartsAtCurrentFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("maps"));
    const QString current = dir.filePath("maps/a.map");
    QWidget parent;
    QtQuestions questions(&parent);
    questions.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    EditorState state;
    setUpMap(state, [&](MapDocument& d) {
        d.campaign = 1;
        d.mission = 1;
        d.fileName = current.toStdString();
    });
    // Writes the current file, so the dialog has a real file to start at.
    QVERIFY(!writeMapFile(state.document().fileName, state.document()));
    FileCommands commands(state, questions, systemFiles());
    QString folder;
    QStringList selected;

    ModalPoller poller([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // Records where the open dialog started and what it preselected, then cancels, so openMap
        // returns false.
        folder = dialog->directory().absolutePath();
        selected = dialog->selectedFiles();
        dialog->reject();
        return true;
    });
    QVERIFY(!commands.openMap());

    QVERIFY(poller.answered());
    QCOMPARE(folder, dir.filePath("maps"));
    QCOMPARE(selected, QStringList{current});
}

// bad\xff.map shows as "bad\uFFFD.map", which is also the name of its twin: the
// dialog's choice is refused with the reason, and neither file is read.
void DialogsTest::fileDialogRefusesANameThatMayBeAnotherFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // encodeName gives the folder as the bytes the file system uses, so the names below can be
    // built from raw bytes.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    MapDocument map;
    resetDocument(map);
    map.cells.at(1, 1, kFloorLayer) = 5;
    // QTemporaryDir removes by text, which misses the name that is not UTF-8.
    const auto removeBad = qScopeGuard([&] { ::unlink((folder + "/bad\xff.map").c_str()); });
    QVERIFY(!writeMapFile(folder + "/bad\xff.map", map));
    // The twin file, whose name is the text that the name with the bad byte shows as.
    QVERIFY(!writeMapFile(folder + "/bad\xef\xbf\xbd.map", map));
    QWidget parent;
    QtQuestions questions(&parent);
    questions.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    EditorState state;
    ClearMap(state);
    FileCommands commands(state, questions, systemFiles());
    SeenMessageBox told;

    ModalPoller poller([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (QWidget* focus = dialog->focusWidget())
                focus->clearFocus();
            // Picks the name with the bad byte as the dialog shows it once decoded.
            dialog->selectFile(
                QFile::decodeName(QByteArray::fromStdString(folder + "/bad\xff.map")));
            static_cast<QDialog*>(dialog)->accept();
            // Returns false after accepting the file dialog, so the poller keeps looking and
            // answers the message box that follows.
            return false;
        }
        if (QMessageBox* box = messageBox(modal)) {
            told.take(*box);
            box->accept();
            return true;
        }
        return false;
    });
    QVERIFY(!commands.openMap());
    QVERIFY(poller.answered());
    QVERIFY2(told.text.contains("not valid UTF-8"), qPrintable(told.text));
    // No file name was taken and floor 5 was not loaded: neither file was read.
    QVERIFY(state.document().fileName.empty());
    QCOMPARE(state.document().cells.at(1, 1, kFloorLayer), std::int16_t{0});
}

void DialogsTest::restoreBackupListsVersionsNewestFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget parent;
    QtQuestions questions(&parent);
    EditorState state;
    ClearMap(state);
    setUpMap(state, [&](MapDocument& d) {
        d.campaign = 1;
        d.mission = 1;
        d.fileName = dir.filePath("m.map").toStdString();
    });
    FileCommands commands(state, questions, systemFiles());
    // Backups go to a folder inside the temporary folder.
    commands.keepBackupsIn(dir.filePath("backups").toStdString());
    // Three saves with floor codes 1, 2 and 3 at 1, 1; two backup versions are kept, as the size
    // check asserts.
    for (std::int16_t code = 1; code <= 3; ++code) {
        setUpMap(
            state, [&](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = code; },
            HistoryStart::Unsaved);
        QVERIFY(commands.save());
    }
    const std::vector<Backup> kept = commands.backups()->versions(state.document().fileName);
    QCOMPARE(kept.size(), std::size_t{2});

    QStringList rows;
    ModalPoller poller([&](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("backupList");
        if (!list)
            return false;
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text());
        // Chooses the second row and opens it, so the dialog returns kept[1].
        list->setCurrentRow(1);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        return true;
    });
    const std::optional<Backup> chosen = RestoreBackupDialog::choose(commands, &parent);
    QVERIFY(poller.answered());
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows.front().endsWith(dir.filePath("m.map")), qPrintable(rows.front()));
    QVERIFY(chosen);
    QCOMPARE(*chosen, kept[1]);
    QVERIFY(commands.restoreBackup(*chosen));
    // The restored version carries floor code 1, the first save.
    QCOMPARE(state.document().cells.at(1, 1, kFloorLayer), std::int16_t{1});
    // A restored map counts as changed until it is saved.
    QVERIFY(state.isChanged());
}

void DialogsTest::openDialogTakesANameWithoutSuffix() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString typed = dir.filePath("MISSION7");
    MapDocument map;
    map.campaign = 7;
    map.mission = 3;
    // Writes the map under a name without any suffix.
    QVERIFY(!writeMapFile(typed.toStdString(), map));
    QWidget parent;
    QtQuestions questions(&parent);
    questions.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    EditorState state;
    FileCommands commands(state, questions, systemFiles());

    ModalPoller poller([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        if (QWidget* focus = dialog->focusWidget())
            focus->clearFocus();
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    // Opening must take the typed name as it is: the file name stays without a suffix, and
    // campaign 7 is read back.
    QVERIFY(commands.openMap());

    QVERIFY(poller.answered());
    QCOMPARE(QString::fromStdString(state.document().fileName), typed);
    QCOMPARE(state.document().campaign, std::int16_t{7});
}

void DialogsTest::warningQuestionsDefaultToNo_data() {
    QTest::addColumn<AskQuestion>("ask");
    QTest::addColumn<QString>("text");
    QTest::newRow("changed on disk")
        << AskQuestion([](QtQuestions& q) { return q.askReplaceChangedFile("/maps/a.map"); })
        << "The map file /maps/a.map has changed on disk since it was opened or saved. Replace "
           "it?";
    QTest::newRow("not a map") << AskQuestion([](QtQuestions& q) {
        return q.askOpenNotAMap(notAMapQuestion("/maps/notes.txt", 25960));
    }) << "/maps/notes.txt does not look like a Rararizu map (version word 25960). Open it anyway?";
}

void DialogsTest::warningQuestionsDefaultToNo() {
    QFETCH(AskQuestion, ask);
    QFETCH(QString, text);
    QWidget parent;
    QtQuestions questions(&parent);
    SeenMessageBox seen;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;

    ModalPoller poller([&](QWidget* modal) {
        QMessageBox* box = messageBox(modal);
        if (!box)
            return false;
        seen.take(*box);
        defaultButton = box->defaultButton();
        noButton = box->button(QMessageBox::No);
        // Return presses the default button; ask returning false shows that the default is No.
        QTest::keyClick(box, Qt::Key_Return); // the default answer
        return true;
    });
    QVERIFY(!ask(questions));

    QVERIFY(poller.answered());
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(defaultButton, noButton);
}

void DialogsTest::restoreQuestionShowsTheQuestionAsked() {
    QWidget parent;
    QtQuestions questions(&parent);
    SeenMessageBox seen;
    ModalPoller poller([&](QWidget* modal) {
        QMessageBox* box = messageBox(modal);
        if (!box)
            return false;
        seen.take(*box);
        box->button(QMessageBox::Yes)->click();
        return true;
    });
    // The question text is built by recoveryQuestion; the dialog must show it unchanged.
    const std::string question = recoveryQuestion("2026-12-12 15:40", "/maps/a.map");
    QVERIFY(questions.askRestoreMap(question));

    QVERIFY(poller.answered());
    QCOMPARE(seen.text, QString("Zeziviv did not close normally. Restore the unsaved map from "
                                "2026-12-12 15:40 (/maps/a.map)?"));
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
}

void DialogsTest::failedWriteIsToldNamingTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder in the file's place: the write fails.
    QVERIFY(QDir(dir.path()).mkdir("a.map"));
    QWidget parent;
    QtQuestions questions(&parent);
    EditorState state;
    setUpMap(
        state,
        [&](MapDocument& d) {
            d.campaign = 1;
            d.mission = 1;
            d.fileName = dir.filePath("a.map").toStdString();
        },
        HistoryStart::Unsaved);
    FileCommands commands(state, questions, systemFiles());
    QString message;

    ModalPoller poller([&](QWidget* modal) {
        QMessageBox* told = messageBox(modal);
        if (!told)
            return false;
        message = told->text();
        told->button(QMessageBox::Ok)->click();
        return true;
    });
    // The failed save returns false and shows a message naming the file, which the handler closes
    // with OK.
    QVERIFY(!commands.save());

    QVERIFY(poller.answered());
    QVERIFY2(message.contains(dir.filePath("a.map")), qPrintable(message));
    // The map stays marked as changed after the failed save.
    QVERIFY(state.isChanged());
}

void DialogsTest::aboutBoxShowsSixLines() {
    QWidget parent;
    SeenMessageBox seen;

    ModalPoller poller([&](QWidget* modal) {
        QMessageBox* about = messageBox(modal);
        if (!about)
            return false;
        seen.take(*about);
        about->button(QMessageBox::Ok)->click();
        return true;
    });
    showAboutBox(&parent);

    QVERIFY(poller.answered());
    QCOMPARE(seen.title, QString("Zeziviv"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box's text is split on '\n', while aboutText separates its lines with '\r'; both must
    // give the same lines.
    const QStringList lines = seen.text.split('\n');
    QCOMPARE(lines, QString::fromStdString(aboutText()).split('\r'));
    QCOMPARE(lines.size(), 6);
    // The third of the six lines is blank.
    QCOMPARE(lines[2], QString());
}

// Creates the QApplication that the dialogs need.
QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
