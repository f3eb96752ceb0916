#pragma once

// File, Open Recent: the map files last opened or saved, newest first (at most
// kCount), kept in the settings. Names are kept as their bytes (percent-encoded
// in the settings), so a name that is not UTF-8 opens the very file it named.

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QMenu;

namespace zeziviv {

class UserQuestions;

class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t kCount = 8;

    // Fills `menu` each time it opens; failures are told through `questions`.
    RecentFiles(QMenu* menu, UserQuestions& questions, QObject* parent = nullptr);

    // The names, newest first, as bytes and as text to show.
    std::vector<std::string> fileNames() const;
    QStringList names() const;

    // A file was opened or saved: it goes to the top.
    void add(const std::string& fileName);
    void clear();

signals:
    // A recent file that still exists was chosen.
    void chosen(const std::string& fileName);

private:
    void store(const std::vector<std::string>& fileNames);
    void fill();
    // A file chosen from the menu; one that no longer exists is told and taken off.
    void open(const std::string& fileName);

    QMenu* menu_;
    UserQuestions& questions_;
};

} // namespace zeziviv
