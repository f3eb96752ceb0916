// The main window's view: its size follows the client area, the View menu's
// zoom commands and Ctrl with the wheel, and what the settings keep of them.

#include "core/view/window_placement.h"
#include "shell/overview_window.h"
#include "shell/palette_search.h"
#include "shell/theme.h"
#include "shell/tile_grid.h"
#include "shell/view_layout.h"
#include "shell/zeziviv_window.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace zeziviv {

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kPaletteWidthKey = QStringLiteral("window/paletteWidth");
const QString kZoomKey = QStringLiteral("view/zoom");
} // namespace

void Zeziviv::buildViewMenu() {
    QMenu* view = new QMenu(QStringLiteral("&View"), menuBar());
    view->setObjectName(QStringLiteral("mnuView"));
    menuBar()->insertMenu(menuBar()->findChild<QAction*>(QStringLiteral("mnuAbout")), view);
    const auto item = [this, view](const char* name, const QString& caption,
                                   const QList<QKeySequence>& keys, auto handler) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("mnuZoomIn", QStringLiteral("Zoom &In"),
         {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         [this] { zoomTo(zoomStep(state_.view.zoom, +1)); });
    item("mnuZoomOut", QStringLiteral("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [this] { zoomTo(zoomStep(state_.view.zoom, -1)); });
    item("mnuActualSize", QStringLiteral("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [this] { zoomTo(100); });
    item("mnuFitMap", QStringLiteral("&Fit Map"), {}, [this] {
        const QRect room = gridRoom();
        zoomTo(zoomToFit(room.width(), room.height()));
    });

    // What the views draw: drawing only, a click's rules and the status bar's
    // names stay the same.
    view->addSeparator();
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
    QAction* cellGrid = view->addAction(QStringLiteral("Cell &Grid"));
    cellGrid->setObjectName(QStringLiteral("mnuCellGrid"));
    cellGrid->setCheckable(true);
    connect(cellGrid, &QAction::toggled, tiles_, &TileGrid::setCellGrid);
    view->addSeparator();
    addThemeMenu(view);

    zoomText_ = new QLabel(statusBar());
    zoomText_->setObjectName(QStringLiteral("ZoomText"));
    statusBar()->addPermanentWidget(zoomText_);

    paletteHandle_ = new PaletteHandle(centralWidget());
    connect(paletteHandle_, &PaletteHandle::dragStarted, this,
            [this] { paletteWidthAtDrag_ = palette_->width(); });
    connect(paletteHandle_, &PaletteHandle::dragged, this, [this](int offset) {
        paletteWidth_ = std::clamp(paletteWidthAtDrag_ - offset, layout::kPaletteWidth,
                                   layout::widestPalette(centralWidget()->width()));
        layoutView();
    });
    centralWidget()->setMinimumSize(layout::kMinimumClient);
    centralWidget()->installEventFilter(this);
}

QRect Zeziviv::gridRoom() const {
    return layout::placeControls(centralWidget()->size(), paletteWidth_, 0, QSize()).gridRoom;
}

void Zeziviv::layoutView(bool viewChanged) {
    const QRect room = gridRoom();
    const Viewport before = state_.view;
    state_.view.fitTo(room.width(), room.height());
    const Viewport& view = state_.view;
    const QSize grid(view.viewWidth * view.boxPitch(), view.viewHeight * view.boxPitch());
    const layout::Controls at = layout::placeControls(centralWidget()->size(), paletteWidth_,
                                                      paletteSearch_->sizeHint().height(), grid);
    tiles_->setView(view);
    tiles_->move(at.gridRoom.topLeft());
    vScroll_->setGeometry(at.verticalScrollBar);
    hScroll_->setGeometry(at.horizontalScrollBar);
    paletteSearch_->setGeometry(at.paletteSearch);
    palette_->setGeometry(at.palette);
    shiftFrame_->setGeometry(at.shiftFrame);
    eraseButton_->setGeometry(at.eraseButton);
    paletteHandle_->setGeometry(at.paletteHandle);
    zoomText_->setText(QStringLiteral("%1%").arg(view.zoom));
    if (view == before && !viewChanged)
        return;
    // The bars' limits follow the view's size and take its origin, already within
    // them, without a change of their own: the view is shown once, here.
    const QSignalBlocker blockH(hScroll_);
    const QSignalBlocker blockV(vScroll_);
    hScroll_->setMaximum(view.horizontalMaximum());
    vScroll_->setMaximum(view.verticalMaximum());
    hScroll_->setPageStep(view.horizontalLargeStep());
    vScroll_->setPageStep(view.verticalLargeStep());
    hScroll_->setValue(view.originX);
    vScroll_->setValue(view.originY);
    refresh();
    emit viewMoved();
}

void Zeziviv::zoomTo(int zoom, std::optional<QPoint> gridPoint) {
    const QRect room = gridRoom();
    const QPoint point = gridPoint.value_or(tiles_->rect().center());
    state_.view.zoomAround(zoom, point.x(), point.y(), room.width(), room.height());
    // The zoom is kept in the settings when the window closes, with its size.
    layoutView(true);
}

void Zeziviv::zoomByWheel(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    if (turn != 0)
        zoomTo(zoomStep(state_.view.zoom, turn > 0 ? +1 : -1),
               tiles_->mapFromGlobal(event->globalPosition()).toPoint());
    event->accept();
}

void Zeziviv::restoreViewSettings() {
    QSettings settings;
    paletteWidth_ = settings.value(kPaletteWidthKey, layout::kPaletteWidth).toInt();
    const int zoom = settings.value(kZoomKey, 100).toInt();
    if (std::find(kZoomLevels.begin(), kZoomLevels.end(), zoom) != kZoomLevels.end())
        state_.view.zoom = static_cast<std::int16_t>(zoom);
}

void Zeziviv::restoreWindowSize() {
    const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    } else if (const QScreen* screen = this->screen()) {
        // The first size is made to fit a small screen or a large scale, with the
        // menus and the status bar on the screen.
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const PixelRect fitted =
            fitInside({frame.x(), frame.y(), frame.width(), frame.height()},
                      {available.x(), available.y(), available.width(), available.height()});
        if (fitted.width < frame.width() || fitted.height < frame.height()) {
            resize(size() - QSize(frame.width() - fitted.width, frame.height() - fitted.height));
            move(fitted.x, fitted.y);
        }
    }
    layoutView(true);
}

void Zeziviv::saveViewSettings() const {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kPaletteWidthKey, paletteWidth_);
    settings.setValue(kZoomKey, int(state_.view.zoom));
}

} // namespace zeziviv
