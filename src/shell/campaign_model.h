#pragma once

// The rows of the Campaign dock: one a map of the folder (and one a file that
// might be a map but cannot be read, with the reason), each with its miniature,
// file name, campaign and mission, the errors and warnings the Problems window
// would count and the time it was saved; the campaign problems of all the maps
// taken together, each row marked with those that name it. The files that are no
// maps are only counted. Rows come in the order the files were read;
// CampaignSortModel sorts them for the view.
//
// The miniatures are kept up to kPictureBudgetKb (the most recently drawn or
// shown), so that a folder of thousands of maps takes bounded memory: a row shown
// whose miniature is no longer kept asks for it again (pictureWanted), and shows
// an empty square until it comes.

#include "core/campaign/campaign_check.h"
#include "platform/campaign_scanner.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zeziviv {

struct CampaignRow {
    std::string name; // in the folder
    MapFileScan scan; // Map or Unreadable
    // The campaign problems that name this map (places in campaignProblems()).
    std::vector<std::size_t> problems;
};

class CampaignModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { MapColumn, CampaignColumn, MissionColumn, ProblemsColumn, SavedColumn };
    static constexpr int kColumnCount = 5;

    // Memory for miniatures, in KB: all those of a folder of 800 maps.
    static constexpr int kPictureBudgetKb = 32 * 1024;

    explicit CampaignModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Empties the list (another folder).
    void clear();
    // Takes the files read: a map's row is added or brought up to date, a file
    // that is no map leaves the list and is counted.
    void apply(const std::vector<ScannedFile>& files);
    // The files no longer in the folder.
    void remove(const std::vector<std::string>& names);

    const CampaignRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The row of a file, or -1.
    int rowOf(const std::string& name) const;
    std::size_t notMapCount() const { return notMaps_.size(); }
    const std::vector<CampaignProblem>& campaignProblems() const { return problems_; }
    // The files of the maps a campaign problem names.
    const std::vector<std::string>& mapsNamedBy(std::size_t problem) const {
        return problemMaps_[problem];
    }
    // The open map's file (in the folder or not): its row is shown in bold.
    void setOpenFile(const std::string& name);

    // Whether row `left` comes before row `right` when sorted by `column`, ties
    // going by campaign and mission, then by name.
    bool lessThan(int left, int right, int column) const;

    // Whether the miniature of a file is kept now.
    bool hasPicture(const std::string& name) const;

signals:
    // The campaign problems were worked out again.
    void campaignProblemsChanged();
    // A row is shown whose miniature is not kept: the file is to be read again.
    void pictureWanted(const std::string& name);

private:
    // The campaign rules over every row, a moment after the rows changed, so
    // that a folder read in many batches is checked a few times, not once a batch.
    void recheck();
    void reindex();

    std::vector<CampaignRow> rows_;
    std::map<std::string, int> index_;
    std::set<std::string> notMaps_;
    std::vector<CampaignProblem> problems_;
    std::vector<std::vector<std::string>> problemMaps_;
    std::string openFile_;
    QTimer recheck_;
    // Kept miniatures by file name (QCache moves one it gives to the front).
    mutable QCache<QByteArray, QImage> pictures_{kPictureBudgetKb};
    // Files whose miniature was asked for and has not come yet.
    mutable std::set<std::string> wanted_;
};

// Sorts the rows of a CampaignModel by CampaignModel::lessThan.
class CampaignSortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace zeziviv
