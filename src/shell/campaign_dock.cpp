/*
 * A dock that lists the files of one campaign folder with their miniatures and problems, opens the
 * one the user activates, and remembers its folder and size between runs. A CampaignScanner reads
 * the folder and reports through signals that update a CampaignModel. A CampaignSortModel sorts
 * that model for the table, and the model can ask the scanner to reread a file. Campaign-wide
 * problems fill a list at the head, and the foot sums up the rows and the scanner's progress.
 * addCampaignDock() wires the dock to the main window, and restorePlace() then reopens the folder
 * saved in the settings.
 */
#include "shell/campaign_dock.h"

#include "core/session/file_commands.h"
#include "core/view/window_placement.h"
#include "platform/campaign_scanner.h"
#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/map_render.h"
#include "shell/campaign_model.h"
#include "shell/main_window.h"
#include "shell/tool_dock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zeziviv {

namespace {

// Set true by openFolder and false by closeEvent. restorePlace and keepClosedUnlessOpened read it,
// defaulting to false.
const QString kShownKey = QStringLiteral("campaign/shown");
// Written through storedFileName and read back through fileNameFromStored.
const QString kFolderKey = QStringLiteral("campaign/folder");
// Saved only while the dock is visible and docked. makeRoom uses its height when the dock lies
// across the window and its width otherwise.
const QString kSizeKey = QStringLiteral("campaign/size");

// A miniature and a margin above and below it.
constexpr int kRowHeight = kMiniatureCellPixels * kMapSize + 6;
// The dock's width when it first stands beside the window, its height below it.
constexpr int kFirstWidth = 520;
// Room for three rows of miniatures plus 120 pixels.
constexpr int kFirstHeight = 3 * kRowHeight + 120;
// Campaign problems shown at the head before it scrolls.
constexpr int kHeadRows = 4;

// Note, like any value outside the listed cases, gets the information icon.
QIcon severityIcon(CampaignProblem::Severity severity) {
    switch (severity) {
    case CampaignProblem::Severity::Error:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case CampaignProblem::Severity::Warning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case CampaignProblem::Severity::Note:
        break;
    }
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

// The folder as one absolute name without a slash at its end (but "/").
std::string folderName(const std::string& folder) {
    // Trailing slashes are trimmed, so "/maps/camp//" becomes "/maps/camp", while the size check
    // keeps a lone "/" as it is.
    std::string name = absoluteFileName(folder);
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return name;
}

} // namespace

CampaignDock::CampaignDock(const PictureSet& pictures, QWidget* parent)
    : QDockWidget(QStringLiteral("Campaign"), parent) {
    setObjectName(QStringLiteral("CampaignDock"));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);

    scanner_ = new CampaignScanner(pictures, this);
    model_ = new CampaignModel(this);
    sorted_ = new CampaignSortModel(this);
    // The table shows the sorted proxy, so its indices must be mapped to model rows before use.
    sorted_->setSourceModel(model_);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    folderLabel_ = new QLabel(body);
    folderLabel_->setObjectName(QStringLiteral("campaignFolder"));
    folderLabel_->setTextFormat(Qt::PlainText);
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problems_ = new QListWidget(body);
    problems_->setObjectName(QStringLiteral("campaignProblems"));
    problems_->setWordWrap(true);
    problems_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    problems_->setResizeMode(QListView::Adjust);
    table_ = new QTableView(body);
    table_->setObjectName(QStringLiteral("campaignTable"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(CampaignModel::CampaignColumn, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    // The icon is exactly one miniature, and kRowHeight adds 6 pixels of margin.
    table_->setIconSize(QSize(kMiniatureCellPixels * kMapSize, kMiniatureCellPixels * kMapSize));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(CampaignModel::MapColumn, 250);
    table_->setColumnWidth(CampaignModel::CampaignColumn, 90);
    table_->setColumnWidth(CampaignModel::MissionColumn, 60);
    table_->setColumnWidth(CampaignModel::ProblemsColumn, 150);
    foot_ = new QLabel(body);
    foot_->setObjectName(QStringLiteral("campaignFoot"));
    foot_->setTextFormat(Qt::PlainText);
    layout->addWidget(folderLabel_);
    layout->addWidget(problems_);
    layout->addWidget(table_, 1);
    layout->addWidget(foot_);
    setWidget(body);

    // A fresh listing means the folder could be read, so the earlier reason is cleared and rows
    // for files gone from it are dropped.
    connect(scanner_, &CampaignScanner::listed, this, [this](const std::vector<std::string>& gone) {
        unreadable_.clear();
        model_->remove(gone);
        showFoot();
    });
    connect(scanner_, &CampaignScanner::filesRead, this,
            [this](const std::vector<ScannedFile>& files) {
                model_->apply(files);
                showFoot();
            });
    connect(scanner_, &CampaignScanner::idle, this, &CampaignDock::showFoot);
    connect(scanner_, &CampaignScanner::folderUnreadable, this, [this](const QString& reason) {
        unreadable_ = reason;
        showFoot();
    });
    connect(model_, &CampaignModel::campaignProblemsChanged, this,
            &CampaignDock::showCampaignProblems);
    // The model asks the scanner to read a file again when it needs that file's picture.
    connect(model_, &CampaignModel::pictureWanted, scanner_, &CampaignScanner::reread);
    connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
        // An invalid index maps to row -1 and opens nothing.
        const int row = sorted_->mapToSource(index).row();
        if (row >= 0)
            emit openRequested(pathInFolder(folder_, model_->row(row).name));
    });
    // Choosing a problem in the head selects the table rows of the maps it names.
    connect(problems_, &QListWidget::currentRowChanged, this, &CampaignDock::selectMapsOf);
    // Moving, floating or quitting each save the docked size.
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { savePlace(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { savePlace(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { savePlace(); });
    // Fills the head with its placeholder and the foot before any folder is open.
    showCampaignProblems();
    showFoot();
}

CampaignDock::~CampaignDock() = default;

void CampaignDock::openFolder(const std::string& folder) {
    // The open file and old rows are cleared, because names from the previous folder do not apply
    // to the new one.
    folder_ = folderName(folder);
    unreadable_.clear();
    model_->clear();
    model_->setOpenFile({});
    const QString shown = fileNameText(folder_);
    setWindowTitle(QStringLiteral("Campaign: %1").arg(QDir(shown).dirName()));
    folderLabel_->setText(shown);
    folderLabel_->setToolTip(shown);
    scanner_->open(folder_);
    // Only a hidden dock gets room made for it, so a dock already shown keeps its size.
    if (isHidden())
        makeRoom();
    raise();
    QSettings settings;
    settings.setValue(kShownKey, true);
    settings.setValue(kFolderKey, storedFileName(folder_));
    showFoot();
}

void CampaignDock::chooseFolder() {
    QFileDialog dialog(window(), QStringLiteral("Open Campaign Folder"));
    dialog.setObjectName(QStringLiteral("CampaignFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Starts in the open campaign folder. Without one, it starts in the stored lastFolder, or else
    // the current directory.
    dialog.setDirectory(
        folder_.empty()
            ? QSettings().value(QStringLiteral("lastFolder"), QDir::currentPath()).toString()
            : fileNameText(folder_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The dialog gives text: a folder it could only show changed is refused
    // rather than taken for another.
    QString why;
    // When the name is refused, exactFileName fills why, which the warning shows as plain text.
    const std::optional<std::string> exact = exactFileName(dialog.selectedFiles().front(), &why);
    if (!exact) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zeziviv"), why, QMessageBox::Ok,
                        window());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    openFolder(*exact);
}

// Returns the bare name only when the file's folder, normalised like folder_, equals folder_. For
// example, with folder_ "/maps/camp", "/maps/camp/a.map" splits at the last slash into
// "/maps/camp/" and "a.map", and that folder matches. A name without a slash, or with no folder
// open, gives an empty string.
std::string CampaignDock::nameInFolder(const std::string& fileName) const {
    const std::size_t slash = fileName.rfind('/');
    if (folder_.empty() || slash == std::string::npos ||
        folderName(fileName.substr(0, slash + 1)) != folder_)
        return {};
    return fileName.substr(slash + 1);
}

void CampaignDock::showOpenFile(const std::string& fileName) {
    model_->setOpenFile(nameInFolder(fileName));
}

// A file written inside the folder is read again so that its row matches what is on disk. A file
// outside the folder gives an empty name and only clears the open-file mark.
void CampaignDock::fileUsed(const std::string& fileName) {
    const std::string name = nameInFolder(fileName);
    model_->setOpenFile(name);
    if (!name.empty())
        scanner_->reread(name);
}

void CampaignDock::showFoot() {
    // An unreadable folder's reason replaces every count.
    if (!unreadable_.isEmpty()) {
        foot_->setText(QStringLiteral("The folder cannot be read: %1").arg(unreadable_));
        return;
    }
    std::uint64_t maps = 0;
    for (int row = 0; row < model_->rowCount(); ++row)
        maps += model_->row(row).scan.kind == MapFileScan::Kind::Map ? 1u : 0u;
    // Rows that did not scan as Map count as unreadable. With 10 rows and 8 maps, that count is 2.
    // Files that are no maps come from the model's separate count.
    const auto unreadable = static_cast<std::uint64_t>(model_->rowCount()) - maps;
    QStringList parts{QString::fromStdString(countText(maps, "map", "maps"))};
    if (unreadable > 0)
        parts << QString::fromStdString(countText(unreadable, "file cannot", "files cannot") +
                                        " be read");
    if (const std::size_t notMaps = model_->notMapCount(); notMaps > 0)
        parts << QString::fromStdString(countText(notMaps, "file is no map", "files are no maps"));
    // While busy, it shows the number of files left, or that the folder itself is still being
    // listed.
    if (scanner_->busy())
        parts << (scanner_->pending() > 0 ? QStringLiteral("reading %1...")
                                                .arg(QString::fromStdString(countText(
                                                    scanner_->pending(), "file", "files")))
                                          : QStringLiteral("reading the folder..."));
    foot_->setText(parts.join(QStringLiteral("; ")));
}

void CampaignDock::showCampaignProblems() {
    problems_->clear();
    const std::vector<CampaignProblem>& problems = model_->campaignProblems();
    if (problems.empty()) {
        // The placeholder exists only when there are no problems, so list rows otherwise match
        // problem indices. With no flags it cannot be selected.
        auto* none = new QListWidgetItem(QStringLiteral("No campaign problems"), problems_);
        none->setFlags(Qt::NoItemFlags);
    }
    for (const CampaignProblem& problem : problems) {
        const std::string_view severity = severityName(problem.severity());
        auto* item = new QListWidgetItem(severityIcon(problem.severity()),
                                         fileNameText(problem.what), problems_);
        item->setToolTip(
            QString::fromLatin1(severity.data(), static_cast<qsizetype>(severity.size())));
    }
    // Refilling changes the row heights, so the head's height is fitted again.
    fitHead();
}

void CampaignDock::selectMapsOf(int problem) {
    const std::vector<CampaignProblem>& problems = model_->campaignProblems();
    // A cleared list reports row -1, and the placeholder's row 0 finds no problem; both are
    // ignored.
    if (problem < 0 || static_cast<std::size_t>(problem) >= problems.size())
        return;
    QItemSelection selection;
    for (const std::string& name : model_->mapsNamedBy(static_cast<std::size_t>(problem))) {
        const int row = model_->rowOf(name);
        if (row < 0)
            continue;
        const QModelIndex shown = sorted_->mapFromSource(model_->index(row, 0));
        // The model row is mapped into the sorted view, and the range from column 0 to the last
        // column selects the whole row.
        selection.select(shown, shown.siblingAtColumn(CampaignModel::kColumnCount - 1));
    }
    // ClearAndSelect replaces the old selection. An empty selection, when no named map has a row,
    // just clears it.
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty())
        table_->scrollTo(selection.indexes().front());
}

void CampaignDock::makeRoom() {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // Without a main window as parent, or while floating, there is no side to make room on.
    if (!window || isFloating()) {
        show();
        return;
    }
    const bool across = window->dockWidgetArea(this) == Qt::BottomDockWidgetArea ||
                        window->dockWidgetArea(this) == Qt::TopDockWidgetArea;
    const QSize wanted = QSettings().value(kSizeKey, QSize(kFirstWidth, kFirstHeight)).toSize();
    showWithRoom(*window, *this, across ? wanted.height() : wanted.width());
}

void CampaignDock::fitHead() {
    // Up to kHeadRows problems in sight, each wrapped to the list's width.
    int height = 2 * problems_->frameWidth();
    // Adds the frame on both sides and the heights of at most kHeadRows rows. With 6 problems,
    // rows 0 to 3 are measured and the rest scroll.
    for (int row = 0; row < std::min(problems_->count(), kHeadRows); ++row)
        height += problems_->sizeHintForRow(row);
    problems_->setFixedHeight(height);
}

void CampaignDock::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    // A new width rewraps the problems, which changes their heights.
    fitHead();
}

void CampaignDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    savePlace();
    // Marked closed so that the next start does not reopen the folder.
    QSettings().setValue(kShownKey, false);
}

// A floating or hidden dock's size is not kept, so makeRoom sizes only from a docked size.
void CampaignDock::savePlace() {
    // Its place is in the window's saved state; the size it had docked is kept
    // for the room the window makes when it opens again.
    if (isVisible() && !isFloating())
        QSettings().setValue(kSizeKey, size());
}

void CampaignDock::restorePlace(Zeziviv& window) {
    // At the right at first; the window's saved state puts it where it stood.
    QSettings settings;
    // The folder is reopened only when both the shown flag and a stored folder are present.
    // Otherwise the dock stays hidden on the right.
    const bool shown = settings.value(kShownKey, false).toBool();
    const std::string folder = fileNameFromStored(settings.value(kFolderKey).toString());
    window.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    if (shown && !folder.empty())
        openFolder(folder);
}

void CampaignDock::keepClosedUnlessOpened() {
    // Hides the dock when no folder is open or the settings say it was closed, whoever showed it.
    if (folder_.empty() || !QSettings().value(kShownKey, false).toBool())
        hide();
}

CampaignDock* addCampaignDock(QMenu* file, Zeziviv& window) {
    auto* dock = new CampaignDock(window.pictures(), &window);
    QAction* open = file->addAction(QStringLiteral("Open Campaign &Folder..."));
    open->setObjectName(QStringLiteral("mnuOpenCampaign"));
    QObject::connect(open, &QAction::triggered, dock, &CampaignDock::chooseFolder);
    // Activating a row asks the main window to open that file.
    QObject::connect(dock, &CampaignDock::openRequested, &window,
                     [&window](const std::string& fileName) { window.openFile(fileName); });
    // New and Open change the open map; a save writes its file.
    QObject::connect(&window, &Zeziviv::mapChanged, dock, [&window, dock](const ChangedArea& area) {
        // Only whole-map changes can change which file is open; edits to cells are ignored.
        if (area.wholeMap)
            dock->showOpenFile(window.editorState().document().fileName);
    });
    QObject::connect(&window, &Zeziviv::mapFileUsed, dock, &CampaignDock::fileUsed);
    // Runs after the connections, so a reopened folder already reaches the main window's signals.
    dock->restorePlace(window);
    return dock;
}

} // namespace zeziviv
