#pragma once

// File names are bytes. The core and the file calls take them as std::string,
// byte for byte; Qt holds names as text, and a name that is not UTF-8 turns into
// other text (each byte that is no UTF-8 becomes U+FFFD), which no longer gives
// back the same bytes. These are the only crossings between the two.

#include <QString>
#include <QUrl>
#include <optional>
#include <string>

namespace zeziviv {

// A name as text for showing it; not for turning back into a name.
QString fileNameText(const std::string& fileName);

// The bytes of the local file a dropped or pasted URL names: taken from the
// URL's percent-encoded path, so a name that is not UTF-8 stays itself.
// Nothing for a URL that names no local file. A file URL of another computer
// (a host other than "localhost") or whose path holds a NUL byte (%00, which
// would cut the name short) names none either: `why` then says so, naming the
// URL as it was given.
std::optional<std::string> localFileName(const QUrl& url, QString* why = nullptr);

// The bytes of the command-line argument that reads as `text` (Qt decodes the
// arguments, turning bytes that are not UTF-8 into U+FFFD): the last of
// argv[1..argc) that does, as only options that end the program may follow the
// file named.
std::string argumentBytes(int argc, const char* const* argv, const QString& text);

// A name kept as text (settings): printable ASCII stays, every other byte and
// '%' are percent-encoded, so that any name comes back exactly.
QString storedFileName(const std::string& fileName);
std::string fileNameFromStored(const QString& stored);

// The bytes of a name that a file dialog gave as text. The text is refused when
// it may stand for another file: a part of it is shown for a name in its folder
// that is not UTF-8 (and turns back into other bytes). `why` then says so.
std::optional<std::string> exactFileName(const QString& text, QString* why);

// The same for the text of a field that was given the name `shown` (bytes) and
// may have been edited: text that still reads as `shown` is `shown`; text whose
// folder reads as shown's folder keeps that folder's bytes, with the rest taken
// as exactFileName takes it there; any other text as exactFileName.
std::optional<std::string> exactFileNameBeside(const QString& text, const std::string& shown,
                                               QString* why);

} // namespace zeziviv
