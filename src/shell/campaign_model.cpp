/*
 * Backs the Campaign dock's table, one row per map or unreadable file, answering the view through
 * data() and ordering rows through lessThan for CampaignSortModel. The scanner's batches arrive in
 * apply, which merges repeated files, moves files that are no maps into a counted set, caches
 * miniatures and updates or appends rows. remove drops rows and rebuilds index_, which must always
 * hold each row's position in rows_. Both restart a short single-shot timer whose recheck runs the
 * campaign rules over all maps and marks each row with the problems naming it. A row painted
 * without a cached miniature asks for it once through pictureWanted.
 */
#include "shell/campaign_model.h"

#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/map_render.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <tuple>

namespace zeziviv {

namespace {

// Only a readable map can have a Map ID; the campaign and mission of an unreadable row are
// ignored.
bool hasId(const CampaignRow& row) {
    return row.scan.kind == MapFileScan::Kind::Map && row.scan.hasMapId;
}

// Both counts are always given once either is nonzero, so 2 errors and no warnings still shows the
// warning part.
QString problemsText(const CampaignRow& row) {
    if (row.scan.kind == MapFileScan::Kind::Unreadable)
        return QStringLiteral("Cannot be read: %1").arg(fileNameText(row.scan.reason));
    if (row.scan.errors == 0 && row.scan.warnings == 0)
        return QStringLiteral("No problems");
    return QString::fromStdString(countText(row.scan.errors, "error", "errors") + ", " +
                                  countText(row.scan.warnings, "warning", "warnings"));
}

QIcon standardIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// A small icon in a table of large ones: as a pixmap, drawn at its own size.
QPixmap smallIcon(QStyle::StandardPixmap which) {
    return standardIcon(which).pixmap(16, 16);
}

// The same key is used for every insert, lookup, removal and test of the miniature cache.
QByteArray pictureKey(const std::string& name) {
    return QByteArray::fromStdString(name);
}

// Where a miniature is to come: the miniature's size, the colour of a cell
// without floor.
const QImage& emptyPicture() {
    // Built once: a black RGB32 square of kMiniatureCellPixels * kMapSize pixels per side.
    static const QImage empty = [] {
        QImage image(kMiniatureCellPixels * kMapSize, kMiniatureCellPixels * kMapSize,
                     QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }();
    return empty;
}

} // namespace

CampaignModel::CampaignModel(QObject* parent) : QAbstractTableModel(parent) {
    // Each apply or remove restarts the 50 ms wait, so batches arriving closer together than that
    // lead to one recheck.
    recheck_.setSingleShot(true);
    recheck_.setInterval(50);
    connect(&recheck_, &QTimer::timeout, this, &CampaignModel::recheck);
}

int CampaignModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CampaignModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CampaignModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case MapColumn:
        return QStringLiteral("Map");
    case CampaignColumn:
        return QStringLiteral("Campaign");
    case MissionColumn:
        return QStringLiteral("Mission");
    case ProblemsColumn:
        return QStringLiteral("Problems");
    case SavedColumn:
        return QStringLiteral("Saved");
    default:
        return {};
    }
}

QVariant CampaignModel::data(const QModelIndex& index, int role) const {
    // Guards against an index for a row that is no longer there.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CampaignRow& row = rows_[static_cast<std::size_t>(index.row())];
    const bool unreadable = row.scan.kind == MapFileScan::Kind::Unreadable;
    // Applies to every column of the open map's row, before the column switch; an empty openFile_
    // never matches, so with no map open no row is bold.
    if (role == Qt::FontRole && !openFile_.empty() && row.name == openFile_) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    switch (index.column()) {
    case MapColumn:
        if (role == Qt::DisplayRole)
            return fileNameText(row.name);
        if (role == Qt::DecorationRole && unreadable)
            return smallIcon(QStyle::SP_MessageBoxCritical);
        if (role == Qt::DecorationRole) {
            if (const QImage* picture = pictures_.object(pictureKey(row.name)))
                return *picture;
            // The insert fails when the miniature was already asked for, so repeated painting asks
            // only once; apply clears the mark when the file comes back.
            if (wanted_.insert(row.name).second) {
                // Asked for once the painting is over.
                auto* self = const_cast<CampaignModel*>(this);
                // data() is const and runs during painting, so the signal is sent later from the
                // event loop.
                QTimer::singleShot(0, self,
                                   [self, name = row.name] { emit self->pictureWanted(name); });
            }
            return emptyPicture();
        }
        if (role == Qt::ToolTipRole)
            return fileNameText(row.name);
        break;
    case CampaignColumn:
    case MissionColumn: {
        // A map without a Map ID shows "none"; an unreadable row shows nothing.
        if (role == Qt::DisplayRole && hasId(row))
            return index.column() == CampaignColumn ? row.scan.campaign : row.scan.mission;
        if (role == Qt::DisplayRole && row.scan.kind == MapFileScan::Kind::Map)
            return QStringLiteral("none");
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The campaign problems that name the map, on its Map ID.
        if (row.problems.empty())
            break;
        // One error among the problems naming the row makes the icon critical; otherwise it is a
        // warning. Only the campaign column gets the icon, both columns get the tooltip.
        const bool error = std::any_of(row.problems.begin(), row.problems.end(), [&](auto i) {
            return problems_[i].severity() == CampaignProblem::Severity::Error;
        });
        if (role == Qt::DecorationRole && index.column() == CampaignColumn)
            return smallIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning);
        if (role == Qt::ToolTipRole) {
            QStringList lines;
            for (const std::size_t i : row.problems)
                lines << fileNameText(problems_[i].what);
            return lines.join(QLatin1Char('\n'));
        }
        break;
    }
    case ProblemsColumn:
        if (role == Qt::DisplayRole)
            return problemsText(row);
        if (role == Qt::DecorationRole && (unreadable || row.scan.errors > 0))
            return smallIcon(QStyle::SP_MessageBoxCritical);
        if (role == Qt::DecorationRole && row.scan.warnings > 0)
            return smallIcon(QStyle::SP_MessageBoxWarning);
        if (role == Qt::ToolTipRole && unreadable)
            return problemsText(row);
        break;
    case SavedColumn:
        // The stamp is in nanoseconds; dividing by 1000000 gives milliseconds, e.g. 5123456789 ns
        // becomes 5123 ms.
        if (role == Qt::DisplayRole && row.scan.stamp)
            return QLocale().toString(
                QDateTime::fromMSecsSinceEpoch(row.scan.stamp->modifiedNs / 1000000),
                QLocale::ShortFormat);
        break;
    default:
        break;
    }
    return {};
}

void CampaignModel::clear() {
    beginResetModel();
    rows_.clear();
    index_.clear();
    notMaps_.clear();
    problems_.clear();
    problemMaps_.clear();
    pictures_.clear();
    wanted_.clear();
    endResetModel();
    // The pending recheck would only find an empty list; the signal lets the dock show no campaign
    // problems.
    recheck_.stop();
    emit campaignProblemsChanged();
}

void CampaignModel::apply(const std::vector<ScannedFile>& files) {
    // A file read twice in one batch (saved while it was being read) counts once,
    // as read last.
    std::map<std::string, const ScannedFile*> latest;
    // A later entry replaces an earlier one for the same name. The map is ordered by name, so rows
    // added in one batch are appended in name order.
    for (const ScannedFile& file : files)
        latest[file.name] = &file;
    std::vector<std::string> noLonger;
    std::vector<const ScannedFile*> added;
    for (const auto& [name, read] : latest) {
        const ScannedFile& file = *read;
        const int at = rowOf(file.name);
        // A file that is no longer a map leaves its row.
        if (file.scan.kind == MapFileScan::Kind::NotMap) {
            notMaps_.insert(file.name);
            if (at >= 0)
                noLonger.push_back(file.name);
            continue;
        }
        notMaps_.erase(file.name);
        // With the file read again its miniature request is done, and it may be asked for again
        // later.
        wanted_.erase(file.name);
        // The cache cost is in KB: a 256 by 256 RGB32 picture of 262144 bytes costs 256.
        if (!file.picture.isNull())
            pictures_.insert(pictureKey(file.name), new QImage(file.picture),
                             static_cast<int>(file.picture.sizeInBytes() / 1024));
        if (at < 0) {
            added.push_back(&file);
            continue;
        }
        CampaignRow& row = rows_[static_cast<std::size_t>(at)];
        row.scan = file.scan;
        emit dataChanged(index(at, 0), index(at, kColumnCount - 1));
    }
    // Removal comes before appending, so positions taken from rows_.size() for new rows already
    // account for the rows removed.
    remove(noLonger);
    if (!added.empty()) {
        const int first = rowCount();
        // New rows form one block at the end of the table.
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        for (const ScannedFile* file : added) {
            index_[file->name] = static_cast<int>(rows_.size());
            rows_.push_back({file->name, file->scan, {}});
        }
        endInsertRows();
    }
    recheck_.start();
}

void CampaignModel::remove(const std::vector<std::string>& names) {
    std::vector<int> rows;
    for (const std::string& name : names) {
        // The file's count and miniature go even when it has no row.
        notMaps_.erase(name);
        pictures_.remove(pictureKey(name));
        if (const int at = rowOf(name); at >= 0)
            rows.push_back(at);
    }
    if (rows.empty())
        return;
    // From the last, so that the rows still to go keep their places.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int at : rows) {
        beginRemoveRows({}, at, at);
        rows_.erase(rows_.begin() + at);
        endRemoveRows();
    }
    // Every row after a removed one has moved up, so the whole index is rebuilt.
    reindex();
    recheck_.start();
}

bool CampaignModel::hasPicture(const std::string& name) const {
    return pictures_.contains(pictureKey(name));
}

int CampaignModel::rowOf(const std::string& name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}

void CampaignModel::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        index_[rows_[i].name] = static_cast<int>(i);
}

void CampaignModel::setOpenFile(const std::string& name) {
    if (name == openFile_)
        return;
    // The old row is found before openFile_ changes; both rows repaint only their font, and a file
    // with no row (-1) is skipped.
    const int before = rowOf(openFile_);
    openFile_ = name;
    for (const int at : {before, rowOf(openFile_)})
        if (at >= 0)
            emit dataChanged(index(at, 0), index(at, kColumnCount - 1), {Qt::FontRole});
}

void CampaignModel::recheck() {
    // The maps with a Map ID or without one; a file that cannot be read has none
    // to speak of.
    std::vector<CampaignMap> maps;
    // Maps only, so positions in maps differ from row positions: rows [map A, unreadable B, map C]
    // give maps [A, C] and rowOfMap [0, 2].
    std::vector<std::size_t> rowOfMap;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const CampaignRow& row = rows_[i];
        if (row.scan.kind != MapFileScan::Kind::Map)
            continue;
        maps.push_back({row.name, row.scan.hasMapId, row.scan.campaign, row.scan.mission});
        rowOfMap.push_back(i);
    }
    std::vector<CampaignProblem> found = checkCampaign(maps);
    const bool sameProblems = found == problems_;
    problems_ = std::move(found);
    problemMaps_.assign(problems_.size(), {});
    std::vector<std::vector<std::size_t>> named(rows_.size());
    for (std::size_t p = 0; p < problems_.size(); ++p) {
        // Each problem's maps are positions in maps, turned into row positions and file names
        // here.
        for (const std::size_t map : problems_[p].maps) {
            named[rowOfMap[map]].push_back(p);
            problemMaps_[p].push_back(maps[map].name);
        }
    }
    // Only the rows whose marks changed are shown again: a change of every row
    // would sort them all again.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // A row is left alone when it is named by the same problems as before, and either no
        // problem changed or it is named by none; otherwise its icon and tooltip may differ.
        if (named[i] == rows_[i].problems && (sameProblems || named[i].empty()))
            continue;
        rows_[i].problems = std::move(named[i]);
        const int at = static_cast<int>(i);
        emit dataChanged(index(at, CampaignColumn), index(at, MissionColumn));
    }
    emit campaignProblemsChanged();
}

bool CampaignModel::lessThan(int left, int right, int column) const {
    const CampaignRow& a = rows_[static_cast<std::size_t>(left)];
    const CampaignRow& b = rows_[static_cast<std::size_t>(right)];
    // Maps without a Map ID after those with one.
    const auto id = [](const CampaignRow& row) {
        // false sorts before true, so rows with a Map ID come first, then by campaign and mission.
        return std::make_tuple(!hasId(row), row.scan.campaign, row.scan.mission);
    };
    const auto byName = [&] { return a.name < b.name; };
    switch (column) {
    case CampaignColumn:
        break;
    case MapColumn:
        return a.name < b.name;
    case MissionColumn: {
        const auto key = [](const CampaignRow& row) {
            // Mission ranks before campaign here; ties go on by name.
            return std::make_tuple(!hasId(row), row.scan.mission, row.scan.campaign);
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        return byName();
    }
    case ProblemsColumn: {
        const auto key = [](const CampaignRow& row) {
            // Unreadable rows sort after readable ones, then by errors, then warnings.
            return std::make_tuple(row.scan.kind == MapFileScan::Kind::Unreadable, row.scan.errors,
                                   row.scan.warnings);
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        break;
    }
    case SavedColumn: {
        const auto time = [](const CampaignRow& row) {
            // A row without a stamp sorts as the earliest.
            return row.scan.stamp ? row.scan.stamp->modifiedNs : std::int64_t{0};
        };
        if (time(a) != time(b))
            return time(a) < time(b);
        break;
    }
    default:
        break;
    }
    // The ties of every column but Map and Mission end here: by Map ID, then by name.
    if (id(a) != id(b))
        return id(a) < id(b);
    return byName();
}

bool CampaignSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* model = static_cast<const CampaignModel*>(sourceModel());
    // The proxy passes indices of the source model, so their rows are places in rows_.
    return model->lessThan(left.row(), right.row(), left.column());
}

} // namespace zeziviv
