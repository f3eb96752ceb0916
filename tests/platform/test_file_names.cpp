// Names that are not UTF-8 cross between bytes and Qt's text without turning
// into another file's name, with the twin (the name Qt's text gives back) present.

#include "platform/file_names.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zeziviv;

namespace {
// A byte that is not UTF-8, and the name Qt's text of it turns back into.
const std::string kBadLeaf = "bad\xff.map";
// EF BF BD is the UTF-8 form of U+FFFD, the character Qt puts in place of the 0xFF byte.
const std::string kTwinLeaf = "bad\xef\xbf\xbd.map";
} // namespace

class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedNameComesBackExactly_data();
    void storedNameComesBackExactly();
    void droppedUrlGivesTheBytes();
    void droppedUrlOfAnotherComputerOrWithNulIsRefused_data();
    void droppedUrlOfAnotherComputerOrWithNulIsRefused();
    void commandLineArgumentGivesTheBytes();
    void dialogTextThatMayNameAnotherFileIsRefused_data();
    void dialogTextThatMayNameAnotherFileIsRefused();
    void fieldTextKeepsTheShownFoldersBytes_data();
    void fieldTextKeepsTheShownFoldersBytes();

private:
    std::string path(const std::string& leaf) const {
        return dir_->path().toStdString() + "/" + leaf;
    }
    // Replaced in init for every test, so each test starts with both files and nothing else.
    std::unique_ptr<QTemporaryDir> dir_;
};

// The files are made with raw open because Qt's names would not keep the 0xFF byte. The last check
// confirms the premise: the bad name, turned into text and back, gives the twin, a real and
// different file.
void FileNamesTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    for (const std::string& leaf : {kBadLeaf, kTwinLeaf}) {
        const int fd = ::open(path(leaf).c_str(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    QCOMPARE(QFile::encodeName(fileNameText(path(kBadLeaf))).toStdString(), path(kTwinLeaf));
}

// QTemporaryDir removes by text, which misses the name that is not UTF-8.
void FileNamesTest::cleanup() {
    ::unlink(path(kBadLeaf).c_str());
}

// Each row's stored form must give back the same bytes. The last row also carries a percent sign,
// spaces and a newline.
void FileNamesTest::storedNameComesBackExactly_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("/home/ann/maps/m1.map");
    QTest::newRow("not UTF-8") << QByteArray("/tmp/bad\xff.map");
    QTest::newRow("U+FFFD itself") << QByteArray("/tmp/bad\xef\xbf\xbd.map");
    QTest::newRow("percent, spaces, newline") << QByteArray("/tmp/100% a\nb.map");
}

void FileNamesTest::storedNameComesBackExactly() {
    QFETCH(QByteArray, name);
    const QString stored = storedFileName(name.toStdString());
    QCOMPARE(fileNameFromStored(stored), name.toStdString());
    // Text any settings file keeps as it is.
    for (const QChar c : stored)
        QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7F);
}

// The raw bytes are percent-encoded with '/' kept, so 0xFF travels as %FF. It must come back as
// that byte and not as the twin.
void FileNamesTest::droppedUrlGivesTheBytes() {
    const QUrl url = QUrl::fromEncoded(
        "file://" + QByteArray::fromStdString(path(kBadLeaf)).toPercentEncoding("/"));
    QCOMPARE(localFileName(url), std::optional(path(kBadLeaf)));
    QCOMPARE(localFileName(QUrl::fromLocalFile(QStringLiteral("/tmp/a b.map"))),
             std::optional<std::string>("/tmp/a b.map"));
    QCOMPARE(localFileName(QUrl(QStringLiteral("https://example.com/m.map"))), std::nullopt);
}

// localhost counts as this computer. A URL that is not a file URL yields no name and also no
// refusal text.
void FileNamesTest::droppedUrlOfAnotherComputerOrWithNulIsRefused_data() {
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("name"); // the file opened, or empty
    QTest::addColumn<QString>("why");  // the refusal, or empty
    QTest::newRow("no host") << QByteArray("file:///maps/m.map") << "/maps/m.map"
                             << "";
    QTest::newRow("localhost") << QByteArray("file://localhost/maps/m.map") << "/maps/m.map"
                               << "";
    QTest::newRow("another host")
        << QByteArray("file://otherhost/maps/m.map") << ""
        << "Cannot open the dropped file://otherhost/maps/m.map: it is a file of another "
           "computer (otherhost), not of this one.";
    QTest::newRow("a NUL byte") << QByteArray("file:///maps/m.map%00.txt") << ""
                                << "Cannot open the dropped file:///maps/m.map%00.txt: a file "
                                   "name holds no NUL byte (%00).";
    QTest::newRow("not a file") << QByteArray("https://otherhost/m.map") << ""
                                << "";
}

void FileNamesTest::droppedUrlOfAnotherComputerOrWithNulIsRefused() {
    QFETCH(QByteArray, url);
    QFETCH(QString, name);
    QFETCH(QString, why);
    QString refusal;
    // The refusal is written through the pointer only when a file URL is turned down.
    const std::optional<std::string> opened = localFileName(QUrl::fromEncoded(url), &refusal);
    QCOMPARE(opened.value_or(""), name.toStdString());
    QCOMPARE(refusal, why);
}

// Both the bad name and its twin must come back as the bytes of their own argv entry.
void FileNamesTest::commandLineArgumentGivesTheBytes() {
    const std::string bad = path(kBadLeaf);
    const char* argv[] = {"zeziviv", bad.c_str()};
    QCOMPARE(argumentBytes(2, argv, QString::fromLocal8Bit(bad.c_str())), bad);
    const std::string twin = path(kTwinLeaf);
    const char* twinArgv[] = {"zeziviv", twin.c_str()};
    QCOMPARE(argumentBytes(2, twinArgv, QString::fromLocal8Bit(twin.c_str())), twin);
}

// The bad name's text is the same as the twin's, so either text is refused while both files exist.
// A new name with U+FFFD is accepted because no name with a bad byte in that place exists.
void FileNamesTest::dialogTextThatMayNameAnotherFileIsRefused_data() {
    QTest::addColumn<QByteArray>("leaf");
    QTest::addColumn<bool>("refused");
    QTest::newRow("not UTF-8, shown with U+FFFD") << QByteArray("bad\xff.map") << true;
    QTest::newRow("the twin, whose text is the same") << QByteArray("bad\xef\xbf\xbd.map") << true;
    QTest::newRow("a plain new name") << QByteArray("new.map") << false;
    QTest::newRow("U+FFFD in a name without a twin") << QByteArray("new\xef\xbf\xbd.map") << false;
}

void FileNamesTest::dialogTextThatMayNameAnotherFileIsRefused() {
    QFETCH(QByteArray, leaf);
    QFETCH(bool, refused);
    const QString text = fileNameText(path(leaf.toStdString()));
    QString why;
    const std::optional<std::string> exact = exactFileName(text, &why);
    QCOMPARE(!exact.has_value(), refused);
    // The refusal must name the text it turned down.
    if (refused)
        QVERIFY2(why.contains("not valid UTF-8") && why.contains(text), qPrintable(why));
    else
        QCOMPARE(*exact, path(leaf.toStdString()));
}

// %B and %D are replaced by real folders in both the typed text and the expected bytes. Inside the
// bad folder, both bad.map leaves exist, so a U+FFFD name there is refused.
void FileNamesTest::fieldTextKeepsTheShownFoldersBytes_data() {
    QTest::addColumn<QString>("text");     // %B: the folder maps\xff; %D: the temporary folder
    QTest::addColumn<QByteArray>("bytes"); // %B, %D as above; empty: refused
    QTest::newRow("the name shown, unchanged") << "%B/room.png" << QByteArray("%B/room.png");
    QTest::newRow("another name in its folder") << "%B/hall.png" << QByteArray("%B/hall.png");
    QTest::newRow("a name in a folder inside it")
        << "%B/sub/hall.png" << QByteArray("%B/sub/hall.png");
    QTest::newRow("a name in it that may be another file") << "%B/bad\uFFFD.map" << QByteArray();
    QTest::newRow("another folder") << "%D/hall.png" << QByteArray("%D/hall.png");
}

// The export field shows a name in a folder that is not UTF-8: the text keeps
// that folder's bytes, never its twin's.
void FileNamesTest::fieldTextKeepsTheShownFoldersBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::string bad = path("maps\xff");
    const std::string twin = path("maps\xef\xbf\xbd");
    // Both folders must exist, so that the typed folder text could mean either one.
    QVERIFY(::mkdir(bad.c_str(), 0755) == 0 && ::mkdir(twin.c_str(), 0755) == 0);
    // dir_ removes by text and would miss the folder whose name is not UTF-8, so it is removed
    // here.
    const auto removeBad = qScopeGuard([&] { std::filesystem::remove_all(bad); });
    for (const std::string& leaf : {kBadLeaf, kTwinLeaf}) {
        const int fd = ::open((bad + "/" + leaf).c_str(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    // The shown file is never created; only its folder bytes guide exactFileNameBeside.
    const std::string shown = bad + "/room.png";
    const QString typed = QString(text)
                              .replace("%B", fileNameText(bad))
                              .replace("%D", fileNameText(dir_->path().toStdString()));
    QString why;
    const std::optional<std::string> exact = exactFileNameBeside(typed, shown, &why);
    if (bytes.isEmpty()) {
        QVERIFY(!exact);
        QVERIFY2(why.contains("not valid UTF-8"), qPrintable(why));
        return;
    }
    std::string expected = bytes.toStdString();
    // Each mark is two characters long and is replaced where it first appears.
    for (const auto& [mark, value] :
         {std::pair{"%B", bad}, std::pair{"%D", dir_->path().toStdString()}})
        if (const std::size_t at = expected.find(mark); at != std::string::npos)
            expected.replace(at, 2, value);
    QCOMPARE(exact, std::optional(expected));
}

QTEST_GUILESS_MAIN(FileNamesTest)
#include "test_file_names.moc"
