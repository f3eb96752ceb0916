/*
 * Keeps the recent list in QSettings as percent-encoded byte names and rebuilds the menu from it
 * on every aboutToShow, so the settings are the only state. add and open read the list with
 * fileNames, change it, and write it back with store. store always writes the new key and deletes
 * the old one, so a list kept under the old key is read as text only until the first store
 * converts it.
 */
#include "shell/recent_files.h"

#include "core/session/file_commands.h"
#include "platform/file_names.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <sys/stat.h>

namespace zeziviv {

namespace {
// The names as bytes, percent-encoded.
const QString kKey = QStringLiteral("recentFileNames");
// The names as text, as earlier versions kept them; taken over once.
const QString kOldKey = QStringLiteral("recentFiles");

// Gives the folder for the tooltip: "maps/a.map" gives "maps", "/a.map" gives "/" because the max
// keeps the root, and a bare name gives ".".
std::string folderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string(".")
                                      : fileName.substr(0, std::max<std::size_t>(slash, 1));
}

std::string leafOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}
} // namespace

RecentFiles::RecentFiles(QMenu* menu, UserQuestions& questions, QObject* parent)
    : QObject(parent), menu_(menu), questions_(questions) {
    menu_->setToolTipsVisible(true);
    // Filled as it opens, so that no action is removed while it runs.
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::fill);
    fill();
}

std::vector<std::string> RecentFiles::fileNames() const {
    QSettings settings;
    // The list as kept, cut to kCount: a list made longer by hand makes no
    // longer menu.
    const bool old = !settings.contains(kKey);
    // When the new key is absent, the old text list is read and each name is encoded to bytes with
    // QFile::encodeName.
    QStringList stored = settings.value(old ? kOldKey : kKey).toStringList();
    stored = stored.mid(0, static_cast<qsizetype>(kCount));
    std::vector<std::string> out;
    for (const QString& name : stored)
        out.push_back(old ? QFile::encodeName(name).toStdString() : fileNameFromStored(name));
    return out;
}

QStringList RecentFiles::names() const {
    QStringList out;
    for (const std::string& name : fileNames())
        out.append(fileNameText(name));
    return out;
}

void RecentFiles::store(const std::vector<std::string>& fileNames) {
    QStringList stored;
    for (const std::string& name : fileNames)
        stored.append(storedFileName(name));
    QSettings settings;
    settings.setValue(kKey, stored);
    settings.remove(kOldKey);
}

void RecentFiles::add(const std::string& fileName) {
    const std::string name = absoluteFileName(fileName);
    std::vector<std::string> files = fileNames();
    // Dropping any earlier copy first keeps each name in the list once. Re-adding the fifth name
    // moves it to the top without losing the eighth, while a new name pushes the eighth out.
    std::erase(files, name);
    files.insert(files.begin(), name);
    if (files.size() > kCount)
        files.resize(kCount);
    store(files);
}

void RecentFiles::clear() {
    store({});
}

void RecentFiles::open(const std::string& fileName) {
    struct stat info {};
    // When stat fails, that exact name is taken off the list before the error is shown, so the
    // next fill no longer lists it.
    if (::stat(fileName.c_str(), &info) != 0) {
        std::vector<std::string> files = fileNames();
        std::erase(files, fileName);
        store(files);
        questions_.tellError(QStringLiteral("Cannot open %1: the file no longer exists. It has "
                                            "been removed from the recent files.")
                                 .arg(fileNameText(fileName))
                                 .toStdString());
        return;
    }
    emit chosen(fileName);
}

// Each file by name, with its folder in the tooltip, then Clear Recent.
void RecentFiles::fill() {
    menu_->clear();
    const std::vector<std::string> files = fileNames();
    for (const std::string& file : files) {
        QAction* action = menu_->addAction(fileNameText(leafOf(file)));
        action->setToolTip(QDir::toNativeSeparators(fileNameText(folderOf(file))));
        // The name is captured by value, because fill clears and rebuilds the actions each time
        // the menu opens.
        connect(action, &QAction::triggered, this, [this, file] { open(file); });
    }
    menu_->addSeparator();
    QAction* clearAction = menu_->addAction(QStringLiteral("Clear Recent"));
    clearAction->setObjectName(QStringLiteral("mnuClearRecent"));
    // The item is disabled when the list is empty, leaving only the separator and this greyed-out
    // item.
    clearAction->setEnabled(!files.empty());
    connect(clearAction, &QAction::triggered, this, &RecentFiles::clear);
}

} // namespace zeziviv
