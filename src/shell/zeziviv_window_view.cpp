// The main window's view: its size follows the client area, the View menu's
// zoom commands and Ctrl with the wheel, and what the settings keep of them.

#include "core/view/window_placement.h"
#include "shell/campaign_dock.h"
#include "shell/map_view.h"
#include "shell/overview_window.h"
#include "shell/palette_dock.h"
#include "shell/palette_search.h"
#include "shell/theme.h"
#include "shell/tile_grid.h"
#include "shell/zeziviv_window.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace zeziviv {

namespace {
// The saved window geometry; when it is missing or empty, restoreWindowSize fits a first size to
// the screen instead and leaves the docks where they were built.
const QString kGeometryKey = QStringLiteral("window/geometry");
// Where the docks stand, and which are open.
const QString kStateKey = QStringLiteral("window/state");
// Kept as the palette tree's width rather than the dock's, and read back no narrower than
// PaletteDock::kTreeWidth.
const QString kPaletteWidthKey = QStringLiteral("window/paletteWidth");
// Read back only if it is one of kZoomLevels, so a stored 137 leaves the current zoom as it was.
const QString kZoomKey = QStringLiteral("view/zoom");
} // namespace

// The View menu goes in ahead of the menu bar action named mnuAbout; every zoom command ends in
// mapView_->zoomTo with a new percentage.
void Zeziviv::buildViewMenu() {
    QMenu* view = new QMenu(QStringLiteral("&View"), menuBar());
    view->setObjectName(QStringLiteral("mnuView"));
    menuBar()->insertMenu(menuBar()->findChild<QAction*>(QStringLiteral("mnuAbout")), view);
    // Makes one named action with its shortcuts; the handler runs in this window's context, so the
    // connection ends with the window.
    const auto item = [this, view](const char* name, const QString& caption,
                                   const QList<QKeySequence>& keys, auto handler) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Both Ctrl+= and Ctrl++ zoom in, so the command answers whether or not Shift is held where +
    // shares the = key.
    item("mnuZoomIn", QStringLiteral("Zoom &In"),
         {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         [this] { mapView_->zoomTo(zoomStep(state_.view.zoom, +1)); });
    item("mnuZoomOut", QStringLiteral("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [this] { mapView_->zoomTo(zoomStep(state_.view.zoom, -1)); });
    // One hundred is also the zoom restoreViewSettings falls back to when nothing valid is stored.
    item("mnuActualSize", QStringLiteral("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [this] { mapView_->zoomTo(100); });
    item("mnuFitMap", QStringLiteral("&Fit Map"), {},
         [this] { mapView_->zoomTo(mapView_->zoomToFitMap()); });

    // What the views draw: drawing only, a click's rules and the status bar's
    // names stay the same.
    view->addSeparator();
    // Each toggle writes straight into its flag in shown_, so the flag must live as long as the
    // action. It is checked before it is connected, so building the menu neither refreshes nor
    // tells the overview. A change redraws and, if the overview is open, hands it the whole set of
    // flags.
    const auto toggle = [this, view](const char* name, const QString& caption, bool* shown) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(*shown);
        connect(action, &QAction::toggled, this, [this, shown](bool on) {
            *shown = on;
            refresh();
            if (overview_)
                overview_->setShownLayers(shown_);
        });
    };
    toggle("mnuShowFloors", QStringLiteral("Show F&loors"), &shown_.floors);
    toggle("mnuShowWalls", QStringLiteral("Show &Walls and Scenery"), &shown_.wallsAndScenery);
    toggle("mnuShowObjects", QStringLiteral("Show O&bjects"), &shown_.objects);
    toggle("mnuShowDoors", QStringLiteral("Show &Doors"), &shown_.doors);
    toggle("mnuShowEntries", QStringLiteral("Show &Entry Points"), &shown_.entries);
    // The cell grid is not one of shown_'s flags: only the tile grid hears of it, it starts
    // unchecked and the overview never sees it.
    QAction* cellGrid = view->addAction(QStringLiteral("Cell &Grid"));
    cellGrid->setObjectName(QStringLiteral("mnuCellGrid"));
    cellGrid->setCheckable(true);
    connect(cellGrid, &QAction::toggled, tiles_, &TileGrid::setCellGrid);
    view->addSeparator();
    addThemeMenu(view);

    // A permanent status bar widget, so temporary messages do not cover the zoom.
    zoomText_ = new QLabel(statusBar());
    zoomText_->setObjectName(QStringLiteral("ZoomText"));
    statusBar()->addPermanentWidget(zoomText_);
}

void Zeziviv::restoreViewSettings() {
    QSettings settings;
    const int zoom = settings.value(kZoomKey, 100).toInt();
    if (std::find(kZoomLevels.begin(), kZoomLevels.end(), zoom) != kZoomLevels.end())
        state_.view.zoom = static_cast<std::int16_t>(zoom);
}

void Zeziviv::restoreWindowSize() {
    const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
    // The dock state is restored only together with the geometry, and the campaign dock is set
    // afterwards so that restoring cannot leave it open.
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        restoreState(QSettings().value(kStateKey).toByteArray());
        if (auto* campaign = findChild<CampaignDock*>())
            campaign->keepClosedUnlessOpened();
    } else if (const QScreen* screen = this->screen()) {
        // The first size is made to fit a small screen or a large scale, with the
        // menus and the status bar on the screen.
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const PixelRect fitted =
            fitInside({frame.x(), frame.y(), frame.width(), frame.height()},
                      {available.x(), available.y(), available.width(), available.height()});
        // Only shrinks. resize takes the client size, so the frame's overhang comes off it: a 1200
        // by 900 frame fitted to 1024 by 768 loses 176 by 132.
        if (fitted.width < frame.width() || fitted.height < frame.height()) {
            resize(size() - QSize(frame.width() - fitted.width, frame.height() - fitted.height));
            move(fitted.x, fitted.y);
        }
    }
    // The palette's tree as wide as it was; the map view takes the rest.
    const int paletteWidth =
        std::max(PaletteDock::kTreeWidth,
                 QSettings().value(kPaletteWidthKey, PaletteDock::kTreeWidth).toInt());
    const int dockWidth = PaletteDock::widthForTree(paletteWidth);
    // The splitter shares out the room it has now, so the window's layouts first.
    layout()->activate();
    centralWidget()->layout()->activate();
    // The handle's width is not the panes', and std::max keeps the map pane at least one pixel
    // wide when the dock would take everything.
    const int total = splitter_->width() - splitter_->handleWidth();
    splitter_->setSizes({std::max(1, total - dockWidth), dockWidth});
    mapView_->fitView(true);
}

void Zeziviv::saveViewSettings() const {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    // treeWidthIn turns the dock's width back into the tree width that widthForTree expects on the
    // next start.
    settings.setValue(kPaletteWidthKey, PaletteDock::treeWidthIn(paletteDock_->width()));
    settings.setValue(kZoomKey, int(state_.view.zoom));
}

} // namespace zeziviv
