/*
 * Builds the Map ID dialog at fixed pixel places converted from twips, fills its two boxes from
 * the document's campaign and mission numbers, and writes them back only when OK's text passes
 * readMapId. The constructor makes the widgets, shrinks the font until the labels fit, wires the
 * buttons, centres the dialog on a screen and loads the boxes last. cmdOK_Click either stores both
 * numbers and accepts, or shows the rejection's message and sends the focus back to the rejected
 * box with its text selected. keyPressEvent swallows Escape and turns Enter into a click of the
 * focused button only.
 */
#include "shell/map_id_dialog.h"

#include "core/session/map_id_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <limits>
#include <variant>

namespace zeziviv {

namespace {

// The dialog was laid out in twips (1/1440 inch); at 96 dots per inch 15 twips
// make one pixel.
constexpr int pixels(int twips) {
    // Integer division rounds down: the dialog's 2445 by 1695 twips become 163 by 113 pixels, and
    // a label's 1380 twips become 92 pixels.
    return twips / 15;
}
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

QString boxText(std::int16_t value) {
    return QString::fromStdString(mapNumberText(value));
}

} // namespace

MapID::MapID(MapDocument& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      document_(document) {
    setObjectName(QStringLiteral("MapID"));
    setWindowTitle(QStringLiteral("Map ID"));
    setFixedSize(pixels(2445), pixels(1695)); // laid out in twips
    setModal(true);

    label1_ = new QLabel(QStringLiteral("Campaign number:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twipsRect(210, 315, 1380, 330));
    label2_ = new QLabel(QStringLiteral("Mission number:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(twipsRect(210, 735, 1380, 330));

    txtCampaign_ = new QLineEdit(this);
    txtCampaign_->setObjectName(QStringLiteral("txtCampaign"));
    txtCampaign_->setGeometry(twipsRect(1680, 210, 540, 330));
    txtMission_ = new QLineEdit(this);
    txtMission_->setObjectName(QStringLiteral("txtMission"));
    txtMission_->setGeometry(twipsRect(1680, 630, 540, 330));
    // With the largest possible length the boxes never cut typed or pasted text short, so all
    // checking of the text is left to readMapId.
    for (QLineEdit* box : {txtCampaign_, txtMission_})
        box->setMaxLength(std::numeric_limits<int>::max());

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(twipsRect(210, 1260, 750, 330));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(twipsRect(1470, 1260, 750, 330));
    // This has to follow the labels' setGeometry calls, because it measures the labels' text
    // against their widths.
    fitFontToLabels();
    for (QPushButton* button : {cmdOK_, cmdCancel_}) {
        // A focused auto-default button would become the dialog's default and
        // answer Enter pressed in a text box.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdOK_, &QPushButton::clicked, this, &MapID::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &MapID::cmdCancel_Click);

    setTabOrder(txtCampaign_, txtMission_);
    setTabOrder(txtMission_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    txtCampaign_->setFocus();

    // Centred on the screen rather than over the main window.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen to go by, the dialog keeps the position Qt gives it.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());

    Form_Load();
}

void MapID::fitFontToLabels() {
    // The layout is fixed in pixels; a font wider than the one it was drawn for
    // would cut the labels short, so the dialog's font shrinks until they fit.
    QFont fitted = font();
    const auto fits = [&] {
        const QFontMetrics metrics(fitted);
        return metrics.horizontalAdvance(label1_->text()) <= label1_->width() &&
               metrics.horizontalAdvance(label2_->text()) <= label2_->width();
    };
    constexpr qreal kSmallest = 6.0;
    // Steps of half a point, stopping at 6 points. A font sized in pixels reports a point size of
    // -1, so it skips this loop and the next one shrinks it a pixel at a time, stopping at 8
    // pixels.
    while (fitted.pointSizeF() > kSmallest && !fits())
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    while (fitted.pointSizeF() <= 0 && fitted.pixelSize() > 8 && !fits())
        fitted.setPixelSize(fitted.pixelSize() - 1);
    setFont(fitted);
}

void MapID::ask(MapDocument& document, QWidget* parent) {
    MapID dialog(document, parent);
    dialog.exec();
}

void MapID::Form_Load() {
    txtCampaign_->setText(boxText(document_.campaign));
    txtMission_->setText(boxText(document_.mission));
}

void MapID::cmdOK_Click() {
    const auto numbers =
        readMapId(txtCampaign_->text().toStdString(), txtMission_->text().toStdString());
    // readMapId gives either both numbers or a rejection that names the box at fault and says why.
    if (const auto* rejection = std::get_if<MapIdRejection>(&numbers)) {
        // Nothing is stored, and the dialog stays open on the box to mend.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zeziviv"),
                        QString::fromStdString(rejection->message()), QMessageBox::Ok, this);
        box.exec();
        QLineEdit* wrong = rejection->box == MapIdBox::Campaign ? txtCampaign_ : txtMission_;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    // Both numbers are stored together, and only after both boxes were read without a rejection.
    const MapIdNumbers& stored = std::get<MapIdNumbers>(numbers);
    document_.campaign = stored.campaign;
    document_.mission = stored.mission;
    accept();
}

void MapID::cmdCancel_Click() {
    reject();
}

void MapID::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed here, before QDialog::keyPressEvent can take it and reject the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With neither button the default, Enter in a text box does nothing; it clicks a button
        // only when that button has the focus.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zeziviv
