#pragma once

// The Map ID dialog: the campaign and mission numbers of the map. It edits the
// document's numbers directly and keeps nothing between showings; the caller
// makes one for a showing, runs it modally and drops it.
//
// Neither button is the default or the cancel button: Enter presses a button
// only when that button has the focus, and Escape does nothing. The close box
// closes the dialog like Cancel.

#include "core/document/map_document.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeziviv {

class MapID : public QDialog {
    Q_OBJECT

public:
    explicit MapID(MapDocument& document, QWidget* parent = nullptr);

    // Shows the dialog modally and returns once it is hidden or closed.
    static void ask(MapDocument& document, QWidget* parent);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Fills both boxes with the numbers the document holds; runs once, as the
    // dialog is made for one showing.
    void Form_Load();
    void fitFontToLabels();

    MapDocument& document_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtCampaign_ = nullptr;
    QLineEdit* txtMission_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace zeziviv
