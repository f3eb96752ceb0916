#include "shell/about_box.h"

#include "core/session/about_text.h"

#include <QMessageBox>

namespace zeziviv {

void showAboutBox(QWidget* parent) {
    // The text joins its lines with lone carriage returns; a message box breaks
    // lines only at line feeds, so each one is shown as a line break.
    QString text = QString::fromStdString(aboutText());
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zeziviv
