// Reading and writing map files: the exact layout, the versions, and failures that
// must leave the document and any old file untouched.

#include "core/document/map_file.h"

#include <QtTest>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace zeziviv;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::int16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void putWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

// Every cell of every layer, index 50 included, holds a value from the whole
// 16-bit range.
MapDocument randomDocument(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-32768, 32767);
    MapDocument document;
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        document.cells[i] = static_cast<std::int16_t>(value(random));
    document.campaign = 12;
    document.mission = -3;
    document.bounds = {4, 40, -2, 51};
    return document;
}

// A document that differs from a freshly read one in every field a read touches.
MapDocument sentinelDocument() {
    MapDocument document = randomDocument(99);
    document.fileName = "/elsewhere/current.map";
    document.changed = true;
    return document;
}

} // namespace

class MapFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writesTheVersionTwoLayout();
    void storesAnEmptyDoorAtItsOffset();
    void roundTripKeepsEveryCellAndField();
    void readsVersionOneAndKeepsIdentification();
    void versionWordChoosesLayout_data();
    void versionWordChoosesLayout();
    void keepsTheTailOfALongerFile();
    void readIgnoresBytesAfterTheCells();

    void failedReadLeavesDocumentUntouched_data();
    void failedReadLeavesDocumentUntouched();
    void failedWriteLeavesOldFileUntouched_data();
    void failedWriteLeavesOldFileUntouched();
    void writeIntoReadOnlyFolderFails();
    void writeThroughLinkKeepsTheLink();

    void writeMapAsksForIdWhileANumberIsZero_data();
    void writeMapAsksForIdWhileANumberIsZero();
    void writeMapWithoutNameDoesNothing();
    void failedWriteMapKeepsChangedFlag();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string path(const char* name) const {
        return (fs::path(dir_->path().toStdString()) / name).string();
    }
};

void MapFileTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void MapFileTest::writesTheVersionTwoLayout() {
    MapDocument document;
    document.campaign = 3;
    document.mission = 258;
    document.bounds = {-1, 49, 7, 0};
    document.cells.at(0, 0, 0) = 0x1234;
    document.cells.at(50, 50, 10) = -2;

    const std::string file = path("new.map");
    QVERIFY(!writeMapFile(file, document));
    const auto bytes = fileBytes(file);
    QCOMPARE(bytes.size(), std::size_t{57236});
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 16);
    const std::vector<std::uint8_t> expected{0x02, 0x00, 0x03, 0x00, 0x02, 0x01, 0xFF, 0xFF,
                                             0x31, 0x00, 0x07, 0x00, 0x00, 0x00, 0x34, 0x12};
    QCOMPARE(header, expected);
    QCOMPARE(bytes[57234], std::uint8_t{0xFE});
    QCOMPARE(bytes[57235], std::uint8_t{0xFF});
    QCOMPARE(encodeMap(document), bytes);
}

void MapFileTest::storesAnEmptyDoorAtItsOffset() {
    MapDocument document;
    document.cells.at(3, 2, kDoorLayer) = kNoDoor;
    const auto bytes = encodeMap(document);
    QCOMPARE(bytes[26234], std::uint8_t{0xFF});
    QCOMPARE(bytes[26235], std::uint8_t{0xFF});
    QCOMPARE(bytes[26233], std::uint8_t{0x00});
    QCOMPARE(bytes[26236], std::uint8_t{0x00});
}

void MapFileTest::roundTripKeepsEveryCellAndField() {
    const MapDocument written = randomDocument(1);
    const std::string file = path("round.map");
    QVERIFY(!writeMapFile(file, written));

    MapDocument read;
    read.changed = true;
    QVERIFY(!readMapFile(file, read));
    QVERIFY(read.sameContent(written));
    QVERIFY(!read.changed);
}

void MapFileTest::readsVersionOneAndKeepsIdentification() {
    const MapDocument source = randomDocument(2);
    // Version 1: version word, bounds at 2..9, cells from offset 10.
    std::vector<std::uint8_t> bytes(57232);
    putWord(bytes, 0, 1);
    putWord(bytes, 2, 5);
    putWord(bytes, 4, 6);
    putWord(bytes, 6, 7);
    putWord(bytes, 8, 8);
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        putWord(bytes, 10 + 2 * i, source.cells[i]);
    const std::string file = path("old.map");
    putFile(file, bytes);

    MapDocument document;
    document.campaign = 21;
    document.mission = 22;
    QVERIFY(!readMapFile(file, document));
    QCOMPARE(document.campaign, std::int16_t{21});
    QCOMPARE(document.mission, std::int16_t{22});
    QCOMPARE(document.bounds, (Bounds{5, 6, 7, 8}));
    QVERIFY(document.cells == source.cells);
}

void MapFileTest::versionWordChoosesLayout_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("readsAsVersion2");
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("7") << 7 << true;
    QTest::newRow("32767") << 32767 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("-5") << -5 << false;
    QTest::newRow("-32768") << -32768 << false;
}

void MapFileTest::versionWordChoosesLayout() {
    QFETCH(int, version);
    QFETCH(bool, readsAsVersion2);

    // The same 57,236 bytes read either way: words 1.. are 100, 101, 102, ...
    std::vector<std::uint8_t> bytes(57236);
    putWord(bytes, 0, static_cast<std::int16_t>(version));
    for (std::size_t w = 1; w < 57236 / 2; ++w)
        putWord(bytes, 2 * w, static_cast<std::int16_t>(99 + w));

    MapDocument document;
    document.campaign = -9;
    document.mission = -9;
    QVERIFY(!decodeMap(bytes, document));
    if (readsAsVersion2) {
        QCOMPARE(document.campaign, std::int16_t{100});
        QCOMPARE(document.mission, std::int16_t{101});
        QCOMPARE(document.bounds, (Bounds{102, 103, 104, 105}));
        QCOMPARE(document.cells[0], std::int16_t{106});
    } else {
        QCOMPARE(document.campaign, std::int16_t{-9});
        QCOMPARE(document.mission, std::int16_t{-9});
        QCOMPARE(document.bounds, (Bounds{100, 101, 102, 103}));
        QCOMPARE(document.cells[0], std::int16_t{104});
    }
}

void MapFileTest::keepsTheTailOfALongerFile() {
    const std::string file = path("long.map");
    std::vector<std::uint8_t> old(60000, 0xAB);
    for (std::size_t i = 57236; i < old.size(); ++i)
        old[i] = static_cast<std::uint8_t>(i * 7);
    putFile(file, old);

    const MapDocument document = randomDocument(3);
    QVERIFY(!writeMapFile(file, document));
    const auto bytes = fileBytes(file);
    QCOMPARE(bytes.size(), old.size());
    const auto image = encodeMap(document);
    QVERIFY(std::equal(image.begin(), image.end(), bytes.begin()));
    QVERIFY(std::equal(old.begin() + 57236, old.end(), bytes.begin() + 57236));

    MapDocument read;
    QVERIFY(!readMapFile(file, read));
    QVERIFY(read.sameContent(document));
}

void MapFileTest::readIgnoresBytesAfterTheCells() {
    auto bytes = encodeMap(randomDocument(4));
    bytes.resize(bytes.size() + 1001, 0x5A);
    MapDocument document;
    QVERIFY(!decodeMap(bytes, document));
    QVERIFY(document.sameContent(randomDocument(4)));
}

void MapFileTest::failedReadLeavesDocumentUntouched_data() {
    QTest::addColumn<QByteArray>("content"); // empty name: no file at all
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("reasonPart");

    auto image = [](std::int16_t version, std::size_t size) {
        QByteArray bytes(static_cast<qsizetype>(size), '\x11');
        bytes[0] = static_cast<char>(version & 0xFF);
        bytes[1] = static_cast<char>((version >> 8) & 0xFF);
        return bytes;
    };
    QTest::newRow("missing file") << QByteArray() << false << "No such file";
    QTest::newRow("folder") << QByteArray() << true << "folder";
    QTest::newRow("empty file") << QByteArray("") << false << "empty";
    QTest::newRow("one byte") << QByteArray("\x02", 1) << false << "1 bytes";
    QTest::newRow("version 2 one byte short") << image(2, 57235) << false << "57,236";
    QTest::newRow("version 2 of version 1 size") << image(2, 57232) << false << "57,236";
    QTest::newRow("version 1 one byte short") << image(1, 57231) << false << "57,232";
    QTest::newRow("version 0 header only") << image(0, 10) << false << "57,232";
}

void MapFileTest::failedReadLeavesDocumentUntouched() {
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(QString, reasonPart);

    const std::string file = path("bad.map");
    if (asFolder)
        fs::create_directory(file);
    else if (!content.isNull())
        putFile(file, {content.begin(), content.end()});

    MapDocument document = sentinelDocument();
    const MapDocument before = document;
    const auto error = readMapFile(file, document);
    QVERIFY(error.has_value());
    QVERIFY(document == before);
    QCOMPARE(error->fileName, file);
    const QString message = QString::fromStdString(error->message());
    QVERIFY2(message.contains(QString::fromStdString(file)), qPrintable(message));
    QVERIFY2(message.contains(reasonPart), qPrintable(message));
}

void MapFileTest::failedWriteLeavesOldFileUntouched_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reasonPart");
    QTest::newRow("folder does not exist") << "missing/sub/new.map"
                                           << "No such file";
    QTest::newRow("target is a folder") << "folder"
                                        << "folder";
}

void MapFileTest::failedWriteLeavesOldFileUntouched() {
    QFETCH(QString, target);
    QFETCH(QString, reasonPart);
    fs::create_directory(path("folder"));
    const std::string old = path("folder/keep.map");
    putFile(old, {1, 2, 3});

    const std::string file = path(target.toUtf8().constData());
    const auto error = writeMapFile(file, randomDocument(5));
    QVERIFY(error.has_value());
    QVERIFY(error->message().find(file) != std::string::npos);
    QVERIFY2(QString::fromStdString(error->reason).contains(reasonPart), error->reason.c_str());
    QCOMPARE(fileBytes(old), (std::vector<std::uint8_t>{1, 2, 3}));
    // Nothing half-written is left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path("folder")))
        names.push_back(entry.path().filename().string());
    QCOMPARE(names, std::vector<std::string>{"keep.map"});
}

void MapFileTest::writeIntoReadOnlyFolderFails() {
    if (::geteuid() == 0)
        QSKIP("file permissions do not stop the superuser");
    fs::create_directory(path("locked"));
    const std::string file = path("locked/map.map");
    putFile(file, {9, 8, 7});
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);

    const auto error = writeMapFile(file, randomDocument(6));
    fs::permissions(path("locked"), fs::perms::owner_all);
    QVERIFY(error.has_value());
    QVERIFY2(error->reason.find("Permission denied") != std::string::npos, error->reason.c_str());
    QCOMPARE(fileBytes(file), (std::vector<std::uint8_t>{9, 8, 7}));
}

void MapFileTest::writeThroughLinkKeepsTheLink() {
    const std::string real = path("real.map");
    const std::string link = path("link.map");
    putFile(real, {1});
    fs::create_symlink(real, link);

    const MapDocument document = randomDocument(7);
    QVERIFY(!writeMapFile(link, document));
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(fileBytes(real), encodeMap(document));
}

void MapFileTest::writeMapAsksForIdWhileANumberIsZero_data() {
    QTest::addColumn<int>("campaign");
    QTest::addColumn<int>("mission");
    QTest::addColumn<bool>("asks");
    QTest::newRow("both set") << 3 << 4 << false;
    QTest::newRow("campaign 0") << 0 << 4 << true;
    QTest::newRow("mission 0") << 3 << 0 << true;
    QTest::newRow("both 0") << 0 << 0 << true;
    QTest::newRow("negative") << -1 << -1 << false;
}

void MapFileTest::writeMapAsksForIdWhileANumberIsZero() {
    QFETCH(int, campaign);
    QFETCH(int, mission);
    QFETCH(bool, asks);

    MapDocument document;
    document.fileName = path("id.map");
    document.campaign = static_cast<std::int16_t>(campaign);
    document.mission = static_cast<std::int16_t>(mission);
    document.changed = true;
    int questions = 0;
    // The question is answered with a mission of 5 and the campaign left alone.
    const auto answer = [&](MapDocument& d) {
        ++questions;
        d.mission = 5;
    };
    QVERIFY(!WriteMap(document, answer));
    QCOMPARE(questions, asks ? 1 : 0);
    QVERIFY(!document.changed);
    const auto bytes = fileBytes(document.fileName);
    QCOMPARE(wordAt(bytes, 2), static_cast<std::int16_t>(campaign));
    QCOMPARE(wordAt(bytes, 4), asks ? std::int16_t{5} : static_cast<std::int16_t>(mission));
}

void MapFileTest::writeMapWithoutNameDoesNothing() {
    MapDocument document;
    document.changed = true;
    bool asked = false;
    QVERIFY(!WriteMap(document, [&](MapDocument&) { asked = true; }));
    QVERIFY(!asked);
    QVERIFY(document.changed);

    MapDocument read = sentinelDocument();
    read.fileName.clear();
    const MapDocument before = read;
    QVERIFY(!ReadMap(read));
    QVERIFY(read == before);
}

void MapFileTest::failedWriteMapKeepsChangedFlag() {
    MapDocument document = randomDocument(8);
    document.fileName = path("no/such/folder/x.map");
    document.changed = true;
    const auto error = WriteMap(document, {});
    QVERIFY(error.has_value());
    QCOMPARE(error->operation, MapFileError::Operation::Write);
    QVERIFY(document.changed);
    QVERIFY(QString::fromStdString(error->message()).startsWith("Cannot save the map file"));
}

QTEST_APPLESS_MAIN(MapFileTest)
#include "test_map_file.moc"
