#pragma once

// The Campaign dock (File, Open Campaign Folder..., or `zeziviv FOLDER`): every
// map of a folder in a table that sorts by any column (by campaign and mission at
// first), each with its miniature, file name, campaign and mission, the errors
// and warnings the Problems window would count and the time it was saved; at its
// head the campaign problems of the maps taken together, at its foot how many
// maps there are and how many files are no maps. The folder is read in worker
// threads (CampaignScanner) and followed: a file saved, added, removed or renamed
// updates its row. A double click (or Enter) on a row opens the map as File, Open
// does, the save prompt first.
//
// The dock stands at the right of the main window at first; it can float, move
// to the left or the bottom, and close. Its place, whether it was open and its
// folder are kept in the settings: it opens again with the editor.

#include "core/editing/changed_area.h"

#include <QDockWidget>
#include <string>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTableView;

namespace zeziviv {

class CampaignModel;
class CampaignScanner;
class CampaignSortModel;
class PictureSet;
class Zeziviv;

class CampaignDock : public QDockWidget {
    Q_OBJECT

public:
    CampaignDock(const PictureSet& pictures, QWidget* parent);
    ~CampaignDock() override;

    // Lists `folder` (a name as bytes) and shows the dock.
    void openFolder(const std::string& folder);
    // File, Open Campaign Folder...: a folder dialog, then openFolder.
    void chooseFolder();
    const std::string& folder() const { return folder_; }

    CampaignModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    QListWidget* problemList() const { return problems_; }
    QLabel* foot() const { return foot_; }
    const CampaignScanner& scanner() const { return *scanner_; }

    // The map open in the editor (its file name, empty for none): its row is bold.
    void showOpenFile(const std::string& fileName);
    // The editor opened or saved `fileName`: it is the open map, and its row is
    // read again at once.
    void fileUsed(const std::string& fileName);

    // Places the dock in `window` where it stood last (at the right at first),
    // open with its folder when it was open.
    void restorePlace(Zeziviv& window);
    // After the window's saved state placed the docks: closed unless it was open
    // with a folder when the user last left it.
    void keepClosedUnlessOpened();

signals:
    // A row was activated: the map file to open.
    void openRequested(const std::string& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The name of `fileName` in the folder listed, or empty when it is elsewhere.
    std::string nameInFolder(const std::string& fileName) const;
    void showFoot();
    void showCampaignProblems();
    void fitHead();
    // Opens the dock, the main window growing by it as it appears beside or below.
    void makeRoom();
    void selectMapsOf(int problem);
    void savePlace();

    std::string folder_;
    QString unreadable_; // why the folder cannot be read, or empty
    CampaignScanner* scanner_ = nullptr;
    CampaignModel* model_ = nullptr;
    CampaignSortModel* sorted_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QListWidget* problems_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* foot_ = nullptr;
};

// Adds File, "Open Campaign &Folder..." to `file` and the Campaign dock to
// `window`, and wires them to it.
CampaignDock* addCampaignDock(QMenu* file, Zeziviv& window);

} // namespace zeziviv
