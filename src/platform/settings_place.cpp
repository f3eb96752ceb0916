#include "platform/settings_place.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zeziviv {

namespace {
// Set in the new settings once the old ones were taken over.
const QString kTakenOverKey = QStringLiteral("settings/takenOverFromUnknownOrganization");
} // namespace

bool takeOverOldSettings() {
    QSettings settings;
    if (settings.value(kTakenOverKey).toBool())
        return false;
    // Without an organisation name, Qt kept them under "Unknown Organization".
    QSettings old(QSettings::UserScope, QString(), QCoreApplication::applicationName());
    old.setFallbacksEnabled(false);
    for (const QString& key : old.allKeys())
        if (!settings.contains(key))
            settings.setValue(key, old.value(key));
    settings.setValue(kTakenOverKey, true);
    return true;
}

QString dataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QString::fromLatin1(kSettingsName));
}

} // namespace zeziviv
