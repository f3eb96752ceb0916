/*
 * Converts file names between the exact bytes the system uses and the text Qt shows, and refuses
 * text that might name another file. Showing a name, reading a dropped URL, finding the raw bytes
 * of a command-line argument and storing a name in settings each take a single call. Names typed
 * in a dialog go through exactIn. Only when the text holds U+FFFD does exactIn walk the name one
 * part at a time, asking folderHasTwin whether the folder reached so far holds another entry that
 * decodes to the same text.
 */
#include "platform/file_names.h"

#include <QByteArray>
#include <QFile>
#include <dirent.h>
#include <memory>

namespace zeziviv {

namespace {

// Bytes left as they are in a stored name besides letters and digits.
const QByteArray kPlainInStore = QByteArrayLiteral("/._-+~,=@: ");

// Whether the folder `folder` (bytes) holds a name other than `exact` that reads
// as `text`.
bool folderHasTwin(const std::string& folder, const std::string& exact, const QString& text) {
    // The unique_ptr calls closedir on every return. A folder that cannot be opened counts as
    // having no twin, so the name passes.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return false;
    // Entries are compared as decoded text, so two different byte names that both decode to the
    // same U+FFFD text match; `exact` itself is skipped.
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name(entry->d_name);
        if (name != exact && QFile::decodeName(QByteArray::fromStdString(name)) == text)
            return true;
    }
    return false;
}

} // namespace

QString fileNameText(const std::string& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

std::optional<std::string> localFileName(const QUrl& url, QString* why) {
    if (!url.isLocalFile())
        return std::nullopt;
    // A refusal fills `why` when it is given; a URL that simply names no local file returns
    // nothing and gives no reason.
    const auto refuse = [&](const QString& reason) {
        if (why)
            *why = QStringLiteral("Cannot open the dropped %1: %2.")
                       .arg(QString::fromLatin1(url.toEncoded()), reason);
        return std::nullopt;
    };
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return refuse(
            QStringLiteral("it is a file of another computer (%1), not of this one").arg(host));
    // The encoded path keeps bytes that are not UTF-8 as %XX.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // Checked after decoding: %00 becomes a NUL byte that would end the name early in any C call.
    if (path.contains('\0'))
        return refuse(QStringLiteral("a file name holds no NUL byte (%00)"));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::string argumentBytes(int argc, const char* const* argv, const QString& text) {
    // Scans from the last argument down to argv[1], so when several arguments read as `text` the
    // last one wins; when none does, the text is encoded back.
    for (int i = argc - 1; i > 0; --i) {
        if (QString::fromLocal8Bit(argv[i]) == text)
            return argv[i];
    }
    return QFile::encodeName(text).toStdString();
}

// Example: the bytes "a%b" followed by byte 0xE9 are stored as "a%25b%E9"; the result is all
// ASCII, so fromLatin1 loses nothing.
QString storedFileName(const std::string& fileName) {
    return QString::fromLatin1(
        QByteArray::fromStdString(fileName).toPercentEncoding(kPlainInStore));
}

// Expects text made by storedFileName, whose ASCII toLatin1 keeps byte for byte.
std::string fileNameFromStored(const QString& stored) {
    return QByteArray::fromPercentEncoding(stored.toLatin1()).toStdString();
}

namespace {

// The bytes of `text` read in the folder `folder` (bytes; "" for a name of its
// own), each part checked as exactFileName checks it.
std::optional<std::string> exactIn(std::string folder, const QString& text, QString* why) {
    const std::string bytes = QFile::encodeName(text).toStdString();
    std::string whole = folder;
    if (!whole.empty() && !whole.ends_with('/'))
        whole.push_back('/');
    whole.append(bytes);
    // Only text that holds U+FFFD can stand for bytes that are not UTF-8.
    if (!text.contains(QChar::ReplacementCharacter))
        return whole;
    // With no folder given, the walk starts at the root for an absolute name and at the current
    // folder for a relative one.
    if (folder.empty())
        folder.assign(1, bytes.starts_with('/') ? '/' : '.');
    std::size_t start = bytes.starts_with('/') ? 1 : 0;
    // The `<=` lets the part after the last slash be checked. For "a/b" the parts are "a" and "b",
    // and start then reaches 4, which ends the loop. Empty parts from "//" or a trailing slash are
    // skipped.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('/', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string part = bytes.substr(start, end - start);
        const QString partText = QFile::decodeName(QByteArray::fromStdString(part));
        if (!part.empty() && partText.contains(QChar::ReplacementCharacter) &&
            folderHasTwin(folder, part, partText)) {
            if (why)
                *why = QStringLiteral("The name %1 cannot be used from the file dialog: a file or "
                                      "folder in it has "
                                      "a name that is not valid UTF-8 text, which the dialog can "
                                      "only show changed, "
                                      "so the name may stand for another file. Open it from the "
                                      "command line or by "
                                      "dropping it on the window, or rename it.")
                           .arg(text);
            return std::nullopt;
        }
        if (!part.empty())
            folder = folder == "/" ? "/" + part : folder + "/" + part;
        start = end + 1;
    }
    return whole;
}

} // namespace

std::optional<std::string> exactFileName(const QString& text, QString* why) {
    return exactIn({}, text, why);
}

std::optional<std::string> exactFileNameBeside(const QString& text, const std::string& shown,
                                               QString* why) {
    // Unchanged text gives back the original bytes without any folder check.
    if (text == fileNameText(shown))
        return shown;
    const std::size_t slash = shown.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = shown.substr(0, slash);
        const QString folderText = fileNameText(folder) + QLatin1Char('/');
        const QString rest = text.mid(folderText.size());
        if (text.startsWith(folderText) && !rest.isEmpty() && !rest.startsWith(QLatin1Char('/')))
            return exactIn(folder.empty() ? std::string("/") : folder, rest, why);
    }
    return exactFileName(text, why);
}

} // namespace zeziviv
