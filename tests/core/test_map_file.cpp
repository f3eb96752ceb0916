// Reading and writing map files: the exact layout, the versions, and failures that
// must leave the document and any old file untouched.

#include "core/disk_fixtures.h"
#include "core/document/map_file.h"
#include "platform/file_io.h"

#include <QtTest>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zeziviv;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing or unreadable file gives an empty vector.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's content with exactly these bytes, creating the file if needed.
void putFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Stores a 16-bit word little-endian, low byte first, as the map files hold it; through the
// unsigned cast, -2 becomes FE FF.
void putWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

// Every cell of every layer, index 50 included, holds a value from the whole
// 16-bit range.
MapDocument randomDocument(unsigned seed) {
    // A fixed seed makes the document repeatable, so a test can build it again to compare with
    // what was read back.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-32768, 32767);
    MapDocument document;
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        document.cells[i] = static_cast<std::int16_t>(value(random));
    document.campaign = 12;
    document.mission = -3;
    // Bounds outside the 0..50 grid (-2 and 51) must travel through a write and a read as given.
    document.bounds = {4, 40, -2, 51};
    return document;
}

// A document that differs from a freshly read one in every field a read touches.
MapDocument sentinelDocument() {
    // Seed 99 and a file name make every field a read could set differ from a freshly read
    // document, so any partial change to it shows.
    MapDocument document = randomDocument(99);
    document.fileName = "/elsewhere/current.map";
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
    void saveKeepsTheFile_data();
    void saveKeepsTheFile();
    void fullDiskLeavesTheOldFile_data();
    void fullDiskLeavesTheOldFile();
    void readTakesOnlyRegularFiles_data();
    void readTakesOnlyRegularFiles();
    void contentInPiecesIsAllOrNothing_data();
    void contentInPiecesIsAllOrNothing();
    void namesNearTheSystemsLimitAreWritten_data();
    void namesNearTheSystemsLimitAreWritten();
    void longNameIsShownOnceAndElided();
    void sparseTailStaysSparse_data();
    void sparseTailStaysSparse();
    void longTailIsCopiedInPiecesThatCanStop();

    void failedWriteIsReportedAsAWrite();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string path(const char* name) const {
        return (fs::path(dir_->path().toStdString()) / name).string();
    }
};

void MapFileTest::init() {
    // Each slot gets a fresh folder; replacing the pointer deletes the previous QTemporaryDir,
    // which removes its folder.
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
    // Version 2 holds seven header words (version, campaign, mission and four bounds), then 28611
    // cell words: 14 + 57222 = 57236 bytes.
    QCOMPARE(bytes.size(), std::size_t{57236});
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 16);
    // Read in pairs: 02 00 is version 2, 03 00 is campaign 3, 02 01 is mission 258 (0x0102), FF FF
    // is bound -1, 31 00 is 49, 07 00 is 7, 00 00 is 0, and 34 12 is the first cell, 0x1234.
    const std::vector<std::uint8_t> expected{0x02, 0x00, 0x03, 0x00, 0x02, 0x01, 0xFF, 0xFF,
                                             0x31, 0x00, 0x07, 0x00, 0x00, 0x00, 0x34, 0x12};
    QCOMPARE(header, expected);
    // The last cell, (50, 50, 10) at index 28610, is the final word: -2 stored as FE FF.
    QCOMPARE(bytes[57234], std::uint8_t{0xFE});
    QCOMPARE(bytes[57235], std::uint8_t{0xFF});
    // The encoded image must equal the file byte for byte, which lets later tests use encodeMap as
    // the expected content.
    QCOMPARE(encodeMap(document), bytes);
}

void MapFileTest::storesAnEmptyDoorAtItsOffset() {
    MapDocument document;
    document.cells.at(3, 2, kDoorLayer) = kNoDoor;
    // Cell (3, 2, kDoorLayer) sits at byte 14 + 2 × 13110 = 26234, index 3 + 102 + 13005; the zero
    // bytes on either side show that only that word was set.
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
    // A successful read returns no error, and the document comes back equal in content to the one
    // written.
    QVERIFY(!readMapFile(file, read));
    QVERIFY(read.sameContent(written));
}

void MapFileTest::readsVersionOneAndKeepsIdentification() {
    const MapDocument source = randomDocument(2);
    // Version 1: version word, bounds at 2..9, cells from offset 10.
    std::vector<std::uint8_t> bytes(57232);
    // Version 1 holds five header words and then the cells: 10 + 57222 = 57232 bytes.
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
    // Version 1 has no campaign or mission words, so the values already in the document survive
    // the read.
    QVERIFY(!readMapFile(file, document));
    QCOMPARE(document.campaign, std::int16_t{21});
    QCOMPARE(document.mission, std::int16_t{22});
    QCOMPARE(document.bounds, (Bounds{5, 6, 7, 8}));
    QVERIFY(document.cells == source.cells);

    // The same layout written: the hand-made bytes, the numbers left out.
    QCOMPARE(encodeMap(document, 1), bytes);
    // Taken whole: the version and layout reported, campaign and mission 0, and
    // what follows the layout as the tail.
    bytes.insert(bytes.end(), {0xde, 0xad});
    // decodeMapImage keeps the version, takes the version 1 layout and treats the two extra bytes
    // as tail; bytes() joins layout and tail back into the input.
    const auto image = decodeMapImage(bytes);
    QVERIFY(std::holds_alternative<MapImage>(image));
    const MapImage& taken = std::get<MapImage>(image);
    QCOMPARE(taken.version, std::int16_t{1});
    QCOMPARE(taken.layoutSize(), std::size_t{57232});
    QCOMPARE(taken.document.campaign, std::int16_t{0});
    QCOMPARE(taken.tail, (std::vector<std::uint8_t>{0xde, 0xad}));
    QCOMPARE(taken.bytes(), bytes);
}

void MapFileTest::versionWordChoosesLayout_data() {
    // Every version word from 2 up to 32767 selects the version 2 layout; 1, 0 and the negative
    // words select version 1.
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
    // Word w holds 99 + w, so word 1 is 100; the highest, 28716 at word 28617, still fits in 16
    // bits.
    for (std::size_t w = 1; w < 57236 / 2; ++w)
        putWord(bytes, 2 * w, static_cast<std::int16_t>(99 + w));

    MapDocument document;
    document.campaign = -9;
    document.mission = -9;
    QVERIFY(!decodeMap(bytes, document));
    // In version 2, words 1 and 2 are campaign and mission, words 3 to 6 the bounds, and word 7
    // the first cell; in version 1 the bounds start at word 1 and the first cell is word 5,
    // holding 104.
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
    // 60000 bytes: 57236 for the layout, whose 0xAB bytes the write replaces, and a 2764-byte tail
    // beyond it.
    std::vector<std::uint8_t> old(60000, 0xAB);
    // Tail byte i holds i × 7 cut to a byte, so a shifted or cut tail would not match.
    for (std::size_t i = 57236; i < old.size(); ++i)
        old[i] = static_cast<std::uint8_t>(i * 7);
    putFile(file, old);

    const MapDocument document = randomDocument(3);
    QVERIFY(!writeMapFile(file, document));
    const auto bytes = fileBytes(file);
    // The file keeps its length: the write replaces the layout and leaves the tail where it was.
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
    // 1001 extra bytes after a version 2 image must not change what decodeMap reads.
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
        // Fills the given size with 0x11 and puts the version word little-endian in the first two
        // bytes.
        QByteArray bytes(static_cast<qsizetype>(size), '\x11');
        bytes[0] = static_cast<char>(version & 0xFF);
        bytes[1] = static_cast<char>((version >> 8) & 0xFF);
        return bytes;
    };
    QTest::newRow("missing file") << QByteArray() << false << "No such file";
    QTest::newRow("folder") << QByteArray() << true << "folder";
    // QByteArray("") is empty but not null, so unlike the rows above, a file of zero bytes is
    // made.
    QTest::newRow("empty file") << QByteArray("") << false << "empty";
    QTest::newRow("one byte") << QByteArray("\x02", 1) << false << "1 byte long";
    QTest::newRow("version 2 one byte short") << image(2, 57235) << false << "57,236";
    // A version 2 word demands 57236 bytes, even from a file with exactly the size of a version 1
    // layout.
    QTest::newRow("version 2 of version 1 size") << image(2, 57232) << false << "57,236";
    QTest::newRow("version 1 one byte short") << image(1, 57231) << false << "57,232";
    // Version 0 falls under the version 1 layout, so its 10 bytes fall short of 57232.
    QTest::newRow("version 0 header only") << image(0, 10) << false << "57,232";
}

void MapFileTest::failedReadLeavesDocumentUntouched() {
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(QString, reasonPart);

    const std::string file = path("bad.map");
    // A null content with no folder leaves the path absent.
    if (asFolder)
        fs::create_directory(file);
    else if (!content.isNull())
        putFile(file, {content.begin(), content.end()});

    MapDocument document = sentinelDocument();
    const MapDocument before = document;
    const auto error = readMapFile(file, document);
    QVERIFY(error.has_value());
    // The whole document, file name included, must compare equal to its copy: a failed read
    // changes nothing in it.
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
    // The folder exists for both rows, holding an old file that neither failed write may touch.
    fs::create_directory(path("folder"));
    const std::string old = path("folder/keep.map");
    putFile(old, {1, 2, 3});

    // In the second row the target is the folder itself, not a file inside it.
    const std::string file = path(target.toUtf8().constData());
    const auto error = writeMapFile(file, randomDocument(5));
    QVERIFY(error.has_value());
    QVERIFY(error->message().find(file) != std::string::npos);
    QVERIFY2(QString::fromStdString(error->reason).contains(reasonPart), error->reason.c_str());
    QCOMPARE(fileBytes(old), (std::vector<std::uint8_t>{1, 2, 3}));
    // Nothing half-written is left behind.
    std::vector<std::string> names;
    // Only the old file may remain in the folder; a temporary file left from the attempt would
    // show up here.
    for (const auto& entry : fs::directory_iterator(path("folder")))
        names.push_back(entry.path().filename().string());
    QCOMPARE(names, std::vector<std::string>{"keep.map"});
}

namespace {

// The kinds of save target that saveKeepsTheFile sets up; the rows carry them as int, and the test
// converts them back.
enum class Target {
    Symlink,
    DanglingSymlink,
    HardLink,
    ReadOnly,
    OtherOwner,
    OtherGroup,
    UnwritableFolder,
    NewFileInUnwritableFolder,
    LongName,
    TailInPlace,
    BecameFolder,
};

struct stat statOf(const std::string& name) {
    // Zero-initialised, so a path that does not exist gives all fields 0; the stat result is not
    // checked.
    struct stat info {};
    ::stat(name.c_str(), &info);
    return info;
}

} // namespace

void MapFileTest::saveKeepsTheFile_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("asNobody");   // saved by the user nobody (needs the superuser)
    QTest::addColumn<bool>("sameInode");  // written in place
    QTest::addColumn<QString>("failure"); // part of the message; empty: the save succeeds
    // Adds one row; an empty failure text means the save must succeed.
    const auto row = [](const char* name, Target target, bool asNobody, bool sameInode,
                        const char* failure) {
        QTest::newRow(name) << static_cast<int>(target) << asNobody << sameInode
                            << QString::fromLatin1(failure);
    };
    row("symbolic link", Target::Symlink, false, false, "");
    row("dangling symbolic link", Target::DanglingSymlink, false, false, "");
    row("hard link", Target::HardLink, false, true, "");
    row("read-only file", Target::ReadOnly, false, true, "map.map is read-only");
    row("another user's file", Target::OtherOwner, false, false, "");
    row("0640 file of another group", Target::OtherGroup, true, true, "");
    row("unwritable folder, writable file", Target::UnwritableFolder, true, true, "");
    row("new file in an unwritable folder", Target::NewFileInUnwritableFolder, true, false,
        "cannot create a file in its folder (Permission denied)");
    row("long name", Target::LongName, false, false, "");
    row("tail, written in place", Target::TailInPlace, false, true, "");
    row("target became a folder", Target::BecameFolder, false, false, "it is a folder");
}

void MapFileTest::saveKeepsTheFile() {
    QFETCH(int, target);
    QFETCH(bool, asNobody);
    QFETCH(bool, sameInode);
    QFETCH(QString, failure);
    if (asNobody && !disk_fixtures::canRunAsNobody())
        QSKIP("needs the superuser to act as another user");
    if (static_cast<Target>(target) == Target::OtherOwner && ::geteuid() != 0)
        QSKIP("needs the superuser to give a file another owner");

    const MapDocument document = randomDocument(20);
    const std::vector<std::uint8_t> image = encodeMap(document);
    std::vector<std::uint8_t> old{1, 2, 3, 4};
    std::vector<std::uint8_t> expected = image;
    // The temporary folder is opened to everyone, so the user nobody can create files in it too.
    fs::permissions(dir_->path().toStdString(), fs::perms::all); // nobody works here too
    std::string saveName = path("map.map");                      // the name saved to
    std::string dataName = saveName;                             // the file that must hold the map
    std::string otherName; // a second name that must show the same bytes

    switch (static_cast<Target>(target)) {
    case Target::Symlink:
        dataName = path("real.map");
        putFile(dataName, old);
        // The link target is relative and resolves against the folder of map.map; the save must
        // write real.map through it and leave map.map a link, as checked below.
        fs::create_symlink("real.map", saveName);
        break;
    case Target::DanglingSymlink:
        dataName = path("made.map");
        // Saving through a link to a file that does not exist yet must create made.map.
        fs::create_symlink("made.map", saveName);
        break;
    case Target::HardLink:
        putFile(dataName, old);
        otherName = path("other-name.map");
        // A second hard link sees the new bytes only if the file is written in place.
        fs::create_hard_link(dataName, otherName);
        break;
    case Target::ReadOnly:
        // A file with mode 0444 makes the save fail with a message naming it, and its old bytes
        // stay.
        putFile(dataName, old);
        ::chmod(dataName.c_str(), 0444);
        break;
    case Target::OtherOwner:
        putFile(dataName, old);
        // As the superuser, the save replaces the file, yet it must keep nobody's ownership and
        // mode 0640.
        QVERIFY(::chown(dataName.c_str(), disk_fixtures::kNobody, disk_fixtures::kNobody) == 0);
        ::chmod(dataName.c_str(), 0640);
        break;
    case Target::OtherGroup:
        // nobody owns the file but cannot give a new file the group root.
        putFile(dataName, old);
        // The row expects the same inode: the group root and mode 0640 survive because the file is
        // written where it is.
        QVERIFY(::chown(dataName.c_str(), disk_fixtures::kNobody, 0) == 0);
        ::chmod(dataName.c_str(), 0640);
        break;
    case Target::UnwritableFolder:
        // The folder stays owned by the superuser with mode 0755, so nobody cannot create a file
        // beside the map but can still write the map it owns, in place.
        fs::create_directory(path("locked"));
        saveName = dataName = path("locked/map.map");
        putFile(dataName, old);
        QVERIFY(::chown(dataName.c_str(), disk_fixtures::kNobody, disk_fixtures::kNobody) == 0);
        ::chmod(path("locked").c_str(), 0755);
        break;
    case Target::NewFileInUnwritableFolder:
        fs::create_directory(path("locked"));
        ::chmod(path("locked").c_str(), 0755);
        // No file exists to write in place, and none can be created in the folder, so the save
        // fails.
        saveName = dataName = path("locked/new.map");
        old.clear();
        break;
    case Target::LongName:
        // A 250-byte file name, which the save must still replace.
        saveName = dataName = path(std::string(250, 'n').c_str());
        putFile(dataName, old);
        break;
    case Target::TailInPlace:
        // Byte i holds i × 13 cut to a byte; the bytes from 57236 on form the tail that must
        // follow the new image.
        old.assign(60000, 0);
        for (std::size_t i = 0; i < old.size(); ++i)
            old[i] = static_cast<std::uint8_t>(i * 13);
        expected.insert(expected.end(), old.begin() + 57236, old.end());
        putFile(dataName, old);
        otherName = path("other-name.map");
        // The hard link makes the writer work in place, so the tail must be kept in the same file.
        fs::create_hard_link(dataName, otherName);
        break;
    case Target::BecameFolder:
        // A folder stands where the map would go, and the save must refuse it.
        fs::create_directory(saveName);
        old.clear();
        break;
    }
    // Taken before saving: whether an old file must keep its bytes, and its metadata for the
    // comparison below.
    const bool existed = fs::is_regular_file(dataName);
    const struct stat before = statOf(dataName);

    const auto save = [&] {
        const auto error = writeMapFile(saveName, document);
        return error ? error->message() : std::string();
    };
    // runAsNobody runs the save as the user nobody and hands back its message.
    const std::string message = asNobody ? disk_fixtures::runAsNobody(save) : save();

    if (!failure.isEmpty()) {
        QVERIFY2(QString::fromStdString(message).contains(failure), message.c_str());
        // On failure, an existing file keeps its old bytes and a missing one is not created.
        if (existed)
            QCOMPARE(fileBytes(dataName), old);
        else
            QVERIFY(!fs::is_regular_file(dataName));
    } else {
        QVERIFY2(message.empty(), message.c_str());
        QCOMPARE(fileBytes(dataName), expected);
        if (existed) {
            const struct stat after = statOf(dataName);
            // A successful save keeps mode, owner and group, and the inode stays the same exactly
            // when the row says the file is written in place.
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_gid, before.st_gid);
            QCOMPARE(after.st_ino == before.st_ino, sameInode);
        }
    }
    // When the save goes through a link, the link itself stays a link.
    if (saveName != dataName)
        QVERIFY(fs::is_symlink(saveName));
    if (!otherName.empty())
        QCOMPARE(fileBytes(otherName), fileBytes(dataName));
    // No temporary file is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(dir_->path().toStdString()))
        QVERIFY2(!entry.path().filename().string().starts_with("."), entry.path().string().c_str());
}

void MapFileTest::fullDiskLeavesTheOldFile_data() {
    QTest::addColumn<bool>("hardLinked"); // written in place, else replaced
    QTest::newRow("replaced") << false;
    QTest::newRow("in place") << true;
}

void MapFileTest::fullDiskLeavesTheOldFile() {
    QFETCH(bool, hardLinked);
    // SmallDisk mounts a small file system for this test; without the superuser it cannot, and the
    // test is skipped.
    const disk_fixtures::SmallDisk disk(64);
    if (!disk.mounted())
        QSKIP("cannot mount a small file system here (needs the superuser)");
    const std::string file = disk.path("map.map");
    const std::vector<std::uint8_t> old{5, 6, 7};
    putFile(file, old);
    if (hardLinked)
        fs::create_hard_link(file, disk.path("second.map"));
    // With the disk full, writing the map must run out of space.
    disk.fill();

    const auto error = writeMapFile(file, randomDocument(21));
    QVERIFY(error.has_value());
    QVERIFY2(error->reason.find("No space left on device") != std::string::npos,
             error->reason.c_str());
    // Written in place, the old content was overwritten first, so the reason must also say that it
    // was restored.
    if (hardLinked)
        QVERIFY2(error->reason.find("the old content was put back") != std::string::npos,
                 error->reason.c_str());
    // Either way the file holds its three old bytes, and no dot-named temporary entry remains.
    QCOMPARE(fileBytes(file), old);
    for (const auto& entry : fs::directory_iterator(disk.path("")))
        QVERIFY(!entry.path().filename().string().starts_with("."));
}

void MapFileTest::readTakesOnlyRegularFiles_data() {
    // A FIFO, a link to /dev/zero and a socket are refused as not regular files, and a folder gets
    // its own reason.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reasonPart"); // empty: the map is read
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "not a regular file";
    QTest::newRow("socket") << "socket"
                            << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "it is a folder";
    QTest::newRow("empty file") << "empty"
                                << "empty";
    QTest::newRow("short file") << "short"
                                << "57,236 bytes";
    // A 3 GiB sparse file is a valid map with a long tail, and it must be read.
    QTest::newRow("huge sparse file") << "huge"
                                      << "";
}

void MapFileTest::readTakesOnlyRegularFiles() {
    QFETCH(QString, input);
    QFETCH(QString, reasonPart);
    const std::string file = path("input");
    int socketFd = -1;
    if (input == "fifo") {
        QVERIFY(::mkfifo(file.c_str(), 0600) == 0);
    } else if (input == "zero") {
        fs::create_symlink("/dev/zero", file);
    } else if (input == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the path is shorter than sun_path, so the copied path keeps a
        // terminating zero.
        QVERIFY(file.size() < sizeof address.sun_path);
        std::copy(file.begin(), file.end(), address.sun_path);
        // Binding creates the socket file at the path that is read below.
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    } else if (input == "folder") {
        fs::create_directory(file);
    } else if (input == "empty") {
        putFile(file, {});
    } else if (input == "short") {
        putFile(file, {2, 0, 1});
    } else if (input == "huge") {
        putFile(file, encodeMap(randomDocument(22)));
        // The added length is a hole, so the file takes almost no disk space.
        fs::resize_file(file, std::uintmax_t{3} << 30); // a sparse 3 GiB tail
    }

    MapDocument document = sentinelDocument();
    const MapDocument before = document;
    const auto error = readMapFile(file, document);
    if (socketFd >= 0)
        ::close(socketFd);
    if (reasonPart.isEmpty()) {
        QVERIFY2(!error, error ? error->message().c_str() : "");
        // The huge file reads as the document written at its start.
        QVERIFY(document.sameContent(randomDocument(22)));
        return;
    }
    QVERIFY(error.has_value());
    // Each refused input leaves the sentinel document exactly as it was.
    QVERIFY(document == before);
    QVERIFY2(QString::fromStdString(error->message()).contains(reasonPart),
             error->message().c_str());
}

void MapFileTest::contentInPiecesIsAllOrNothing_data() {
    QTest::addColumn<bool>("hardLink"); // the file is then written in place
    QTest::newRow("replaced") << false;
    QTest::newRow("in place") << true;
}

void MapFileTest::contentInPiecesIsAllOrNothing() {
    QFETCH(bool, hardLink);
    // 3 MiB of old content: more than is kept in memory to put back.
    std::vector<std::uint8_t> old(3 << 20);
    // Random bytes, so a file that was only partly restored would differ from the original.
    std::mt19937 random(7);
    for (std::uint8_t& byte : old)
        byte = static_cast<std::uint8_t>(random());
    const std::string file = path("pieces.map");
    putFile(file, old);
    // A second link makes the writer work in place instead of replacing the file.
    if (hardLink)
        QCOMPARE(::link(file.c_str(), path("twin.map").c_str()), 0);

    // Content that fails after 2 MiB: the file is as it was.
    const std::vector<std::uint8_t> piece(1 << 20, 0x5a);
    // writeFileKeepingIt hands the content callback a PutBytes for writing pieces; a returned
    // string is a failure reason, given here after two 1 MiB pieces.
    const auto failed = writeFileKeepingIt(
        file,
        [&](const PutBytes& put) -> std::optional<std::string> {
            put(piece);
            put(piece);
            return "the content stopped";
        },
        OldTail::Drop);
    QVERIFY(failed);
    // The reason begins with the callback's text; in place, it also ends by saying the old content
    // was restored.
    QVERIFY2(failed->reason.starts_with("the content stopped"), failed->reason.c_str());
    if (hardLink)
        QVERIFY2(failed->reason.ends_with("the old content was put back whole"),
                 failed->reason.c_str());
    // Either way the file is, byte for byte, the 3 MiB it was.
    QVERIFY(fileBytes(file) == old);

    // 8 MiB of zeros after one piece: written whole, the zeros as a hole in a new file.
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    // Returning no reason means success: the file becomes one 1 MiB piece of 0x5A followed by 8
    // MiB of zeros, 9 MiB in all.
    QVERIFY(!writeFileKeepingIt(
        file,
        [&](const PutBytes& put) -> std::optional<std::string> {
            put(piece);
            for (int i = 0; i < 8; ++i)
                put(zeros);
            return std::nullopt;
        },
        OldTail::Drop));
    std::vector<std::uint8_t> expected(piece);
    expected.resize(9 << 20, 0);
    QVERIFY(fileBytes(file) == expected);
    struct stat info {};
    QCOMPARE(::stat(file.c_str(), &info), 0);
    // Two links remain in the in-place case, which shows the same file was written; a replaced
    // file has one.
    QCOMPARE(info.st_nlink, static_cast<nlink_t>(hardLink ? 2 : 1));
    // Under 4 MiB of blocks for 9 MiB of content shows that the zeros were left as a hole.
    if (!hardLink)
        QVERIFY2(info.st_blocks * 512 < (4 << 20), "the zeros take disk space");
}

namespace {

// A file name of exactly `length` bytes under `base`, in folders made for it
// (each name at most 250 bytes).
std::string nameOfLength(const std::string& base, std::size_t length) {
    std::string folder = base;
    fs::create_directories(folder);
    // While the part after the folder would exceed 255 bytes, another folder is added; each is at
    // most 250 bytes and leaves at least 100 for the rest, so the leaf can always hold .map.
    while (length - folder.size() - 1 > 255) {
        const std::size_t part = std::min<std::size_t>(250, length - folder.size() - 102);
        folder.push_back('/');
        folder.append(part, 'd');
        fs::create_directory(folder);
    }
    // The leaf fills the rest exactly: leaf - 4 letters m, then .map, so the whole path is length
    // bytes long.
    const std::size_t leaf = length - folder.size() - 1;
    folder.push_back('/');
    folder.append(leaf - 4, 'm');
    return folder + ".map";
}

} // namespace

void MapFileTest::namesNearTheSystemsLimitAreWritten_data() {
    QTest::addColumn<int>("length");
    // Lengths 4080 to 4095; the last is one below Linux's 4096-byte PATH_MAX, which counts the
    // terminating zero.
    for (int length = 4080; length <= 4095; ++length)
        QTest::addRow("%d bytes", length) << length;
}

// Every name that can be read can be written, new or replaced: the temporary
// file beside it is made through the folder's descriptor, whatever the length.
void MapFileTest::namesNearTheSystemsLimitAreWritten() {
    QFETCH(int, length);
    const std::string file = nameOfLength(path("limit"), static_cast<std::size_t>(length));
    QCOMPARE(file.size(), static_cast<std::size_t>(length));
    for (const unsigned seed : {30u, 31u}) { // made, then replaced
        // Seed 30 creates the file, seed 31 replaces it, and each is read back and compared.
        const auto error = writeMapFile(file, randomDocument(seed));
        QVERIFY2(!error, error ? error->message().c_str() : "");
        MapDocument back;
        QVERIFY(!readMapFile(file, back));
        QVERIFY(back.sameContent(randomDocument(seed)));
    }
    // The file must be alone in its folder, with no temporary file remaining.
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        QCOMPARE(entry.path().string(), file);
}

// A message names a long file once, its middle elided, and its folder as
// "its folder".
void MapFileTest::longNameIsShownOnceAndElided() {
    const std::string made = nameOfLength(path("limit"), 4095);
    // The same length in a folder that is not there (its last letter changed).
    std::string name = made;
    // Changing the letter before the last slash names a folder that does not exist, while the
    // length stays 4095.
    name[made.rfind('/') - 1] = 'e';
    const auto error = writeMapFile(name, randomDocument(32));
    QVERIFY(error);
    // The message keeps the first 60 and last 90 bytes of the name with an ellipsis between them,
    // and calls the folder "its folder" instead of repeating the path.
    QCOMPARE(error->message(),
             "Cannot save the map file \"" + name.substr(0, 60) + "\u2026" +
                 name.substr(name.size() - 90) +
                 "\": cannot create a file in its folder (No such file or directory).");
}

namespace {

constexpr off_t kGiB = off_t{1} << 30;

// Bytes of data, at an offset from the start of a file's tail.
struct TailData {
    off_t at;
    std::size_t size;
};

// The | 1 makes every byte odd, so data can never be mistaken for a hole, which reads as zeros.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random() | 1); // never zero
    return bytes;
}

// Reads size bytes at offset at; an open or read error gives an empty vector, and a short read
// gives a shorter one.
std::vector<std::uint8_t> readAt(const std::string& file, off_t at, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    const int fd = ::open(file.c_str(), O_RDONLY);
    const ssize_t n = fd >= 0 ? ::pread(fd, bytes.data(), size, at) : -1;
    if (fd >= 0)
        ::close(fd);
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
}

} // namespace

// Registers the vector type so that QTest can carry it in a data column.
Q_DECLARE_METATYPE(std::vector<TailData>)

void MapFileTest::sparseTailStaysSparse_data() {
    QTest::addColumn<off_t>("tailSize");
    QTest::addColumn<std::vector<TailData>>("data");
    QTest::addColumn<bool>("smallDisk"); // on a file system of 2 MiB (needs the superuser)
    QTest::newRow("1 GiB hole") << kGiB << std::vector<TailData>{} << false;
    QTest::newRow("data, then a hole") << kGiB << std::vector<TailData>{{0, 65536}} << false;
    QTest::newRow("a hole, then data at the end")
        << kGiB << std::vector<TailData>{{kGiB - 4096, 4096}} << false;
    QTest::newRow("data, a hole, data, a hole")
        << kGiB << std::vector<TailData>{{0, 100}, {kGiB / 2, 8192}} << false;
    QTest::newRow("a 1 GiB hole on a 2 MiB disk") << kGiB << std::vector<TailData>{} << true;
    // A 4 GiB tail holding 300000 bytes of data can fit a 2 MiB disk only if its holes stay holes.
    QTest::newRow("4 GiB, data in between on a 2 MiB disk")
        << 4 * kGiB << std::vector<TailData>{{3 * kGiB, 300000}} << true;
}

// A tail that is mostly a hole is copied as it is: its data, and its holes as
// holes, so the file takes no more room than before, and fits a small disk.
void MapFileTest::sparseTailStaysSparse() {
    QFETCH(off_t, tailSize);
    QFETCH(std::vector<TailData>, data);
    QFETCH(bool, smallDisk);
    std::unique_ptr<disk_fixtures::SmallDisk> disk;
    std::string file = path("sparse.map");
    if (smallDisk) {
        disk = std::make_unique<disk_fixtures::SmallDisk>(2048);
        if (!disk->mounted())
            QSKIP("cannot mount a small file system here (needs the superuser)");
        file = disk->path("sparse.map");
    }
    putFile(file, encodeMap(randomDocument(40)));
    // Extending the file with truncate leaves the whole tail as one hole; the pwrite calls below
    // then place data in it.
    QVERIFY(::truncate(file.c_str(), 57236 + tailSize) == 0);
    const int fd = ::open(file.c_str(), O_WRONLY);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Each data block uses its index as seed, so the check after the save can rebuild it.
        const auto bytes = pattern(data[i].size, static_cast<unsigned>(i));
        QVERIFY(::pwrite(fd, bytes.data(), bytes.size(), 57236 + data[i].at) ==
                static_cast<ssize_t>(bytes.size()));
    }
    ::close(fd);
    const struct stat before = statOf(file);

    const auto error = writeMapFile(file, randomDocument(41));
    QVERIFY2(!error, error ? error->message().c_str() : "");
    const struct stat after = statOf(file);
    QCOMPARE(after.st_size, before.st_size);
    // At most 64 more 512-byte blocks after the save: the copied tail stayed sparse.
    QVERIFY2(
        after.st_blocks <= before.st_blocks + 64,
        qPrintable(QString("%1 blocks, before %2").arg(after.st_blocks).arg(before.st_blocks)));
    MapDocument back;
    QVERIFY(!readMapFile(file, back));
    QVERIFY(back.sameContent(randomDocument(41)));
    for (std::size_t i = 0; i < data.size(); ++i)
        QVERIFY(readAt(file, 57236 + data[i].at, data[i].size) ==
                pattern(data[i].size, static_cast<unsigned>(i)));
    // A quarter into the tail is a hole in every case: it reads as zeros.
    QVERIFY(readAt(file, 57236 + tailSize / 4, 16) == std::vector<std::uint8_t>(16, 0));
}

// A long tail is copied a piece at a time, each piece told; a stop between
// pieces (the program asked to end) leaves the file as it was.
void MapFileTest::longTailIsCopiedInPiecesThatCanStop() {
    const std::string file = path("long-tail.map");
    std::vector<std::uint8_t> old = encodeMap(randomDocument(42));
    // A 20 MiB tail of non-zero bytes, which has to be copied as data.
    const auto tail = pattern(20 << 20, 43);
    old.insert(old.end(), tail.begin(), tail.end());
    putFile(file, old);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    WriteOptions stopping;
    // The callback returns true to go on; on its second call it returns false, which stops the
    // copy between pieces.
    stopping.progress = [&](std::uint64_t done, std::uint64_t total) {
        told.emplace_back(done, total);
        return told.size() < 2;
    };
    const auto stopped =
        writeFileKeepingIt(file, encodeMap(randomDocument(44)), OldTail::Keep, stopping);
    QVERIFY(stopped);
    QCOMPARE(told.size(), std::size_t{2});
    // Once stopped, the write reports a failure, and the file keeps its old image and tail.
    QVERIFY(fileBytes(file) == old);

    told.clear();
    WriteOptions telling;
    telling.progress = [&](std::uint64_t done, std::uint64_t total) {
        told.emplace_back(done, total);
        return true;
    };
    QVERIFY(!writeFileKeepingIt(file, encodeMap(randomDocument(44)), OldTail::Keep, telling));
    // At least two reports, the last with done equal to total; both count only the 20 MiB tail.
    QVERIFY(told.size() >= 2);
    QCOMPARE(told.back(), (std::pair<std::uint64_t, std::uint64_t>(20 << 20, 20 << 20)));
    std::vector<std::uint8_t> expected = encodeMap(randomDocument(44));
    expected.insert(expected.end(), tail.begin(), tail.end());
    QVERIFY(fileBytes(file) == expected);
}

void MapFileTest::failedWriteIsReportedAsAWrite() {
    const MapDocument document = randomDocument(8);
    const auto error = writeMapFile(path("no/such/folder/x.map"), document);
    QVERIFY(error.has_value());
    // A failed save is tagged as a write, and its message opens with the save wording.
    QCOMPARE(error->operation, MapFileError::Operation::Write);
    QVERIFY(QString::fromStdString(error->message()).startsWith("Cannot save the map file"));
}

QTEST_APPLESS_MAIN(MapFileTest)
#include "test_map_file.moc"
