// Saving keeps a file's extended attributes and POSIX ACLs, and a group never
// gains a permission through a save, on the machine's real file systems.

#include "core/document/map_file.h"
#include "platform/file_io.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace zeziviv;

namespace {

const char kAccessAcl[] = "system.posix_acl_access";
const char kDefaultAcl[] = "system.posix_acl_default";
const char kNote[] = "user.zeziviv.note";

// One entry of an ACL as the kernel stores it in its extended attribute.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t perm;
    std::uint32_t id;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr std::uint32_t kSomeUser = 4242;

std::string aclBytes(std::initializer_list<AclEntry> entries) {
    std::string out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(2, 4); // the version of the format
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.perm, 2);
        put(entry.id, 4);
    }
    return out;
}

// rw for the owner and one named user, r for the group, nothing for others:
// the mode shows rw for the group (the mask), which the group itself does not have.
const std::string kFileAcl = aclBytes({{kUserObj, 6, kNoId},
                                       {kUser, 6, kSomeUser},
                                       {kGroupObj, 4, kNoId},
                                       {kMask, 6, kNoId},
                                       {kOther, 0, kNoId}});
const std::string kFolderAcl = aclBytes({{kUserObj, 7, kNoId},
                                         {kUser, 7, kSomeUser},
                                         {kGroupObj, 5, kNoId},
                                         {kMask, 7, kNoId},
                                         {kOther, 0, kNoId}});

std::optional<std::string> attribute(const std::string& path, const char* name) {
    char value[1024];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    if (n < 0)
        return std::nullopt;
    return std::string(value, static_cast<std::size_t>(n));
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class FileAttributesTest : public QObject {
    Q_OBJECT

private slots:
    void saveKeepsAttributes_data();
    void saveKeepsAttributes();
};

enum class Kind { UserAttribute, AccessAcl, FolderDefaultAcl };

void FileAttributesTest::saveKeepsAttributes_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("kind");
    // /tmp, and the build folder under /work: the two file systems a user saves on here.
    const QString work = QDir::currentPath();
    for (const auto& [where, base] :
         {std::pair{"tmp", QDir::tempPath()}, std::pair{"work", work}}) {
        QTest::addRow("%s: user attribute", where) << base << static_cast<int>(Kind::UserAttribute);
        QTest::addRow("%s: access ACL", where) << base << static_cast<int>(Kind::AccessAcl);
        QTest::addRow("%s: folder's default ACL, file without", where)
            << base << static_cast<int>(Kind::FolderDefaultAcl);
    }
}

void FileAttributesTest::saveKeepsAttributes() {
    QFETCH(QString, base);
    QFETCH(int, kind);
    QTemporaryDir dir(base + QStringLiteral("/zeziviv-attributes-XXXXXX"));
    QVERIFY(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string name = folder + "/map.map";
    MapDocument document;
    resetDocument(document);
    QVERIFY(!writeMapFile(name, document));
    QVERIFY(::chmod(name.c_str(), 0640) == 0);

    const auto set = [](const std::string& path, const char* attr, const std::string& value) {
        if (::setxattr(path.c_str(), attr, value.data(), value.size(), 0) == 0)
            return true;
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            return false;
        qFatal("setxattr %s on %s: %s", attr, path.c_str(), std::strerror(errno));
    };
    switch (static_cast<Kind>(kind)) {
    case Kind::UserAttribute:
        if (!set(name, kNote, "kept"))
            QSKIP(qPrintable(base + " takes no user extended attributes"));
        break;
    case Kind::AccessAcl:
        if (!set(name, kAccessAcl, kFileAcl))
            QSKIP(qPrintable(base + " takes no POSIX ACLs"));
        break;
    case Kind::FolderDefaultAcl:
        // Set after the file was made: the file has none, a new file there would.
        if (!set(folder, kDefaultAcl, kFolderAcl))
            QSKIP(qPrintable(base + " takes no POSIX ACLs"));
        break;
    }
    const std::optional<std::string> noteBefore = attribute(name, kNote);
    const std::optional<std::string> aclBefore = attribute(name, kAccessAcl);
    const mode_t modeBefore = modeOf(name);

    document.cells.at(4, 4, kFloorLayer) = 3;
    QVERIFY(!writeMapFile(name, document));

    MapDocument back;
    QVERIFY(!readMapFile(name, back));
    QCOMPARE(back.cells.at(4, 4, kFloorLayer), std::int16_t(3));
    QCOMPARE(attribute(name, kNote), noteBefore);
    QCOMPARE(attribute(name, kAccessAcl), aclBefore);
    QCOMPARE(modeOf(name), modeBefore);
    if (static_cast<Kind>(kind) == Kind::AccessAcl)
        QCOMPARE(attribute(name, kAccessAcl), std::optional<std::string>(kFileAcl));
}

QTEST_GUILESS_MAIN(FileAttributesTest)
#include "test_file_attributes.moc"
