// The settings of earlier versions, kept without an organisation name, taken
// over once into the program's own.

#include "platform/settings_place.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace zeziviv;

class SettingsPlaceTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString file(const QString& organisation) {
        return folder_.filePath(organisation + QStringLiteral("/Zeziviv.conf"));
    }
    static QSettings oldSettings() { return {QSettings::UserScope, QString(), "Zeziviv"}; }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsName));
        QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsName));
    }

    void oldSettingsAreTakenOverOnceAndLeftInPlace() {
        {
            QSettings old = oldSettings();
            old.setValue("recent/files", QStringList{"/maps/a.map", "/maps/b.map"});
            old.setValue("window/paletteWidth", 240);
        }
        QVERIFY(QFile::exists(file("Unknown Organization")));
        QVERIFY(!QFile::exists(file("Zeziviv")));

        QVERIFY(takeOverOldSettings());
        {
            QSettings settings;
            QCOMPARE(settings.fileName(), file("Zeziviv"));
            QCOMPARE(settings.value("recent/files").toStringList(),
                     (QStringList{"/maps/a.map", "/maps/b.map"}));
            QCOMPARE(settings.value("window/paletteWidth").toInt(), 240);
            // The user changes the new settings; an older version changes the old.
            settings.setValue("window/paletteWidth", 260);
        }
        QCOMPARE(oldSettings().value("window/paletteWidth").toInt(), 240);
        {
            QSettings old = oldSettings();
            old.setValue("window/paletteWidth", 300);
            old.setValue("view/zoom", 200);
        }

        // Not again: the new settings stay as they are.
        QVERIFY(!takeOverOldSettings());
        QSettings settings;
        QCOMPARE(settings.value("window/paletteWidth").toInt(), 260);
        QVERIFY(!settings.contains("view/zoom"));
        QCOMPARE(oldSettings().value("view/zoom").toInt(), 200);
    }

    // The backups and recovery files stay where earlier versions kept them, in
    // the program's data folder as it was without an organisation name.
    void dataFolderStaysWhereItWas() {
        QCoreApplication::setOrganizationName(QString());
        const QString before = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsName));
        QVERIFY(before.endsWith("/Zeziviv"));
        QCOMPARE(dataFolder(), before);
    }
};

QTEST_GUILESS_MAIN(SettingsPlaceTest)
#include "test_settings_place.moc"
