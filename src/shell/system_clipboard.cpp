/*
 * Wraps the desktop clipboard as ClipboardText: reads and writes go straight to QClipboard as
 * plain text, and each change is passed on as `changed`.
 */
#include "shell/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zeziviv {

SystemClipboard::SystemClipboard(QObject* parent) : QObject(parent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this, clipboard] {
        const QMimeData* data = clipboard->mimeData();
        // A change with no data at all counts as offering no text.
        emit changed(data != nullptr && data->hasText());
    });
}

std::string SystemClipboard::text() {
    ++textReads_;
    return QGuiApplication::clipboard()->text().toStdString();
}

void SystemClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace zeziviv
