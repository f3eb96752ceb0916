#include "shell/zeziviv_window.h"

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/view/overview.h"
#include "shell/about_box.h"
#include "shell/layout.h"
#include "shell/overview_window.h"
#include "shell/problems_window.h"
#include "shell/qt_questions.h"
#include "shell/tile_grid.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

namespace zeziviv {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// A question without an icon under the program's title; true for Yes.
bool askYesNo(QWidget* parent, std::string_view question) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), text(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

Zeziviv::Zeziviv(PictureSet pictures, QWidget* parent)
    : QMainWindow(parent), pictures_(std::move(pictures)) {
    setObjectName(QStringLiteral("Zeziviv"));
    setWindowTitle(QStringLiteral("Rararizu Map Editor"));
    QIcon icon;
    for (int size : {32, 48})
        icon.addPixmap(QPixmap::fromImage(art::windowIcon(size)));
    setWindowIcon(icon);

    buildControls();
    buildMenus();
    buildPalette();

    questions_ = makeQuestions(this);
    files_ = std::make_unique<FileCommands>(state_, *questions_);

    ClearMap();
    refresh();
    buildToolWindows();

    resize(layout::kClientArea.width(),
           layout::kClientArea.height() + menuBar()->sizeHint().height());
    hScroll_->setFocus();
}

Zeziviv::~Zeziviv() = default;

void Zeziviv::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    tiles_ = new TileGrid(pictures_, recipes_, client);
    tiles_->move(layout::kTileGrid.topLeft());
    connect(tiles_, &TileGrid::boxReleased, this, &Zeziviv::MapTile_MouseUp);
    connect(tiles_, &TileGrid::boxClicked, this, &Zeziviv::MapTile_Click);
    // No click follows this release, so nothing must be left waiting to swallow one.
    connect(tiles_, &TileGrid::clickAbandoned, this, [this] { state_.ignoreNextClick = false; });

    vScroll_ = new QScrollBar(Qt::Vertical, client);
    vScroll_->setObjectName(QStringLiteral("MapTileVScroll"));
    vScroll_->setGeometry(layout::kVerticalScrollBar);
    hScroll_ = new QScrollBar(Qt::Horizontal, client);
    hScroll_->setObjectName(QStringLiteral("MapTileHScroll"));
    hScroll_->setGeometry(layout::kHorizontalScrollBar);
    // Without tracking, a bar reports a new value once (Change) and the positions of
    // a dragged thumb as they come (Scroll), so each step of the view is composed once.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::StrongFocus);
    }
    hScroll_->installEventFilter(this);
    connect(hScroll_, &QScrollBar::valueChanged, this, &Zeziviv::MapTileHScroll_Change);
    connect(hScroll_, &QScrollBar::sliderMoved, this, &Zeziviv::MapTileHScroll_Scroll);
    connect(vScroll_, &QScrollBar::valueChanged, this, &Zeziviv::MapTileVScroll_Change);
    connect(vScroll_, &QScrollBar::sliderMoved, this, &Zeziviv::MapTileVScroll_Scroll);

    palette_ = new QTreeWidget(client);
    palette_->setObjectName(QStringLiteral("MapComponents"));
    palette_->setGeometry(layout::kPalette);
    palette_->setHeaderHidden(true);
    palette_->setColumnCount(1);
    palette_->setIconSize(QSize(kBoxPixels, kBoxPixels));
    palette_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows differ in height (pictures, captions only): scroll by pixels so that the
    // current node can always be brought into view.
    palette_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Captions are shown whole; a long one scrolls the palette sideways.
    palette_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    palette_->header()->setStretchLastSection(false);
    connect(palette_, &QTreeWidget::itemClicked, this, &Zeziviv::MapComponents_NodeClick);
    // Enter on the current node chooses it too, for the keyboard.
    connect(palette_, &QTreeWidget::itemActivated, this, &Zeziviv::MapComponents_NodeClick);

    shiftFrame_ = new QGroupBox(QStringLiteral("Shift map"), client);
    shiftFrame_->setObjectName(QStringLiteral("Frame1"));
    shiftFrame_->setGeometry(layout::kShiftFrame);
    shiftFrame_->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1 { background: black; border: 1px solid #808080; margin-top: 6px; }"
        "QGroupBox#Frame1::title { color: white; subcontrol-origin: margin; left: 6px;"
        " padding: 0 2px; }"
        "QToolButton { background: black; border: 2px inset #808080; }"));
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(shiftFrame_);
        button->setObjectName(QStringLiteral("btnShiftMap%1").arg(i));
        button->setGeometry(layout::shiftButton(i));
        button->setIcon(QIcon(QPixmap::fromImage(art::shiftArrow(i))));
        button->setIconSize(QSize(kBoxPixels, kBoxPixels));
        button->setAccessibleName(
            QStringList{"Shift left", "Shift up", "Shift down", "Shift right"}.at(i));
        connect(button, &QToolButton::clicked, this, [this, i] { btnShiftMap_Click(i); });
        shiftButtons_[static_cast<std::size_t>(i)] = button;
    }

    eraseButton_ = new QPushButton(QStringLiteral("Erase"), client);
    eraseButton_->setObjectName(QStringLiteral("EraseBtn"));
    eraseButton_->setGeometry(layout::kEraseButton);
    connect(eraseButton_, &QPushButton::clicked, this, &Zeziviv::EraseBtn_Click);

    setTabOrder(hScroll_, vScroll_);
    setTabOrder(vScroll_, palette_);
    QWidget* previous = palette_;
    for (QAbstractButton* button : shiftButtons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, eraseButton_);
}

void Zeziviv::buildMenus() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (Zeziviv::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuNew", QStringLiteral("&New"), &Zeziviv::mnuNew_Click);
    item(file, "mnuOpen", QStringLiteral("&Open..."), &Zeziviv::mnuOpen_Click);
    item(file, "mnuSave", QStringLiteral("&Save"), &Zeziviv::mnuSave_Click);
    item(file, "mnuSaveAs", QStringLiteral("Save &As"), &Zeziviv::mnuSaveAs_Click);
    item(file, "mnuExit", QStringLiteral("E&xit"), &Zeziviv::mnuExit_Click);

    QMenu* map = menuBar()->addMenu(QStringLiteral("&Map"));
    map->setObjectName(QStringLiteral("mnuMap"));
    item(map, "mnuID", QStringLiteral("&ID..."), &Zeziviv::mnuID_Click);

    // A command on the bar itself, without a menu of its own.
    QAction* about = menuBar()->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &Zeziviv::mnuAbout_Click);
}

// The Overview and Problems windows, their commands at the end of the Map menu,
// and what they follow.
void Zeziviv::buildToolWindows() {
    QMenu* map = menuBar()->findChild<QMenu*>(QStringLiteral("mnuMap"));
    map->addSeparator();

    overview_ = new OverviewWindow(state_, pictures_, this);
    QAction* overview = overview_->toggleAction();
    overview->setText(QStringLiteral("&Overview"));
    overview->setObjectName(QStringLiteral("mnuOverview"));
    overview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    map->addAction(overview);
    connect(this, &Zeziviv::mapChanged, overview_, &OverviewWindow::mapChanged);
    connect(this, &Zeziviv::viewMoved, overview_, &OverviewWindow::viewMoved);
    // Through the scroll bars, so that the view moves as the bars move it.
    connect(overview_, &OverviewWindow::originRequested, this, [this](int x, int y) {
        hScroll_->setValue(x);
        vScroll_->setValue(y);
    });

    problems_ = new ProblemsWindow(state_, this);
    QAction* problems = problems_->toggleAction();
    problems->setText(QStringLiteral("&Problems"));
    problems->setObjectName(QStringLiteral("mnuProblems"));
    problems->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    map->addAction(problems);
    connect(this, &Zeziviv::mapChanged, problems_, &ProblemsWindow::mapChanged);
    connect(problems_, &ProblemsWindow::cellActivated, this, &Zeziviv::showProblemCell);

    // The outline of a problem's cell lasts until the view moves.
    connect(this, &Zeziviv::viewMoved, tiles_, [this] { tiles_->setOutlinedBox(-1); });
}

void Zeziviv::showProblemCell(int x, int y) {
    const CellPos cell{x, y};
    const CellPos origin = originShowing(state_.view, cell);
    hScroll_->setValue(origin.x);
    vScroll_->setValue(origin.y);
    tiles_->setOutlinedBox(state_.view.boxOfCell(cell).value_or(-1));
}

void Zeziviv::emitCellChanged(int box) {
    emit mapChanged(ChangedArea{false, {state_.view.cellOfBox(box)}});
}

// The palette nodes in their order of insertion, each placed relative to a node
// inserted before it, with the component picture in its overlay form.
void Zeziviv::buildPalette() {
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const PaletteNode& node : kPaletteNodes) {
        auto* item = new QTreeWidgetItem;
        const QString key = text(node.key);
        item->setText(0, text(node.caption));
        item->setData(0, Qt::UserRole, key);
        if (const QImage* picture = pictures_.picture(node.picture, PictureSet::Form::Overlay))
            item->setIcon(0, QIcon(QPixmap::fromImage(*picture)));

        QTreeWidgetItem* relative = nodes.value(text(node.relative));
        switch (node.relation) {
        case NodeRelation::Root:
            palette_->addTopLevelItem(item);
            break;
        case NodeRelation::LastChild:
            relative->addChild(item);
            break;
        case NodeRelation::NextSibling:
            if (QTreeWidgetItem* parent = relative->parent())
                parent->insertChild(parent->indexOfChild(relative) + 1, item);
            else
                palette_->insertTopLevelItem(palette_->indexOfTopLevelItem(relative) + 1, item);
            break;
        }
        nodes.insert(key, item);
    }
}

void Zeziviv::Form_Paint() {
    // Mends unknown scenery codes in the cells; that is not an edit of the map.
    composeView(state_.document.cells, state_.view, recipes_);
}

void Zeziviv::refresh() {
    Form_Paint();
    tiles_->update();
}

void Zeziviv::resetScrollBars() {
    // Values first (each change runs the bar's change handler), then the limits.
    hScroll_->setValue(0);
    vScroll_->setValue(0);
    hScroll_->setMaximum(state_.view.horizontalMaximum());
    vScroll_->setMaximum(state_.view.verticalMaximum());
    hScroll_->setPageStep(state_.view.horizontalLargeStep());
    vScroll_->setPageStep(state_.view.verticalLargeStep());
    hScroll_->setSingleStep(1);
    vScroll_->setSingleStep(1);
}

void Zeziviv::ClearMap() {
    zeziviv::ClearMap(state_);
    resetScrollBars();
}

void Zeziviv::MapTile_Click(int Index) {
    if (tileClick(state_, Index)) {
        refresh();
        emitCellChanged(Index);
    }
}

void Zeziviv::MapTile_MouseUp(int Index, MouseButton Button) {
    if (tileRelease(state_, Index, Button)) {
        refresh();
        emitCellChanged(Index);
    }
}

void Zeziviv::MapComponents_NodeClick(QTreeWidgetItem* Node) {
    if (Node == nullptr)
        return;
    const QByteArray key = Node->data(0, Qt::UserRole).toString().toUtf8();
    state_.selection =
        selectionForNode(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
}

void Zeziviv::MapTileHScroll_Change() {
    state_.view.originX = static_cast<std::int16_t>(hScroll_->value());
    refresh();
    emit viewMoved();
}

// While the thumb is dragged, the view follows the thumb's position.
void Zeziviv::MapTileHScroll_Scroll() {
    state_.view.originX = static_cast<std::int16_t>(hScroll_->sliderPosition());
    refresh();
    emit viewMoved();
}

void Zeziviv::MapTileVScroll_Change() {
    state_.view.originY = static_cast<std::int16_t>(vScroll_->value());
    refresh();
    emit viewMoved();
}

void Zeziviv::MapTileVScroll_Scroll() {
    state_.view.originY = static_cast<std::int16_t>(vScroll_->sliderPosition());
    refresh();
    emit viewMoved();
}

void Zeziviv::EraseBtn_Click() {
    startErasing(state_.selection);
}

void Zeziviv::btnShiftMap_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    const auto ask = [this](std::string_view question) { return askYesNo(this, question); };
    if (shiftMap(state_.document, static_cast<ShiftDirection>(Index), ask)) {
        refresh();
        emit mapChanged(ChangedArea::whole());
    }
}

void Zeziviv::mnuNew_Click() {
    if (files_->newMap()) {
        resetScrollBars();
        refresh();
        emit mapChanged(ChangedArea::whole());
    }
}

void Zeziviv::mnuOpen_Click() {
    if (files_->openMap()) {
        refresh();
        emit mapChanged(ChangedArea::whole());
    }
}

void Zeziviv::mnuSave_Click() {
    files_->save();
}

void Zeziviv::mnuSaveAs_Click() {
    files_->saveAs();
}

void Zeziviv::mnuExit_Click() {
    close();
}

void Zeziviv::mnuID_Click() {
    files_->editMapId();
}

void Zeziviv::mnuAbout_Click() {
    showAboutBox(this);
}

void Zeziviv::closeEvent(QCloseEvent* event) {
    if (files_->close())
        event->accept();
    else
        event->ignore();
}

// Qt's horizontal scroll bar takes the Left key as a step to the right (its
// controls are inverted so that the wheel turns the natural way); here the arrow
// keys move the view the way they point.
bool Zeziviv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hScroll_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            hScroll_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zeziviv
