// The window: start-up to the first paint of the shown window, against a bare
// QMainWindow shown the same way, and a left click on a tile box to the
// repainted grid, against a widget of the grid's size that only draws 288
// ready-made pictures.

#include "bench_common.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "dense_map.h"
#include "first_layout.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/tile_grid.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zeziviv::bench {

namespace {

char programName[] = "bench_editor";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;

// Notes the first paint of any widget of one window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Shows the window and returns once it has been painted, false after 5 s.
    bool showAndWait() {
        window_->show();
        QElapsedTimer clock;
        clock.start();
        while (!painted_) {
            if (clock.elapsed() > 5000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted_ = true;
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

std::unique_ptr<QWidget> editorWindow() {
    std::unique_ptr<Zeziviv> window = startEditor(programFolder());
    return window;
}

std::unique_ptr<QWidget> bareWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->resize(layout::kClientArea);
    return window;
}

// The palette tree with its 80 captions, as the editor sets it up.
QTreeWidget* captionTree(QWidget* parent) {
    auto* palette = new QTreeWidget(parent);
    palette->setHeaderHidden(true);
    palette->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QTreeWidgetItem* category = nullptr;
    for (const PaletteNode& node : kPaletteNodes) {
        auto* item = new QTreeWidgetItem;
        item->setText(
            0, QString::fromUtf8(node.caption.data(), static_cast<qsizetype>(node.caption.size())));
        if (node.field == SelectionField::None || category == nullptr) {
            palette->addTopLevelItem(item);
            category = item;
        } else {
            category->addChild(item);
        }
    }
    return palette;
}

// Adds a menu of `captions` ("-" a separator, a caption ending in ">" a submenu
// of two items) to `bar`.
void addMenu(QMenuBar* bar, const char* title, std::initializer_list<const char*> captions) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    for (const char* caption : captions) {
        const QString text = QString::fromLatin1(caption);
        if (text == QLatin1String("-")) {
            menu->addSeparator();
        } else if (text.endsWith(QLatin1Char('>'))) {
            QMenu* sub = menu->addMenu(text.chopped(1));
            sub->addAction(QStringLiteral("One"));
            sub->addAction(QStringLiteral("Two"));
        } else {
            menu->addAction(text);
        }
    }
}

// A line edit as narrow as a few letters, as the palette's search field is:
// QLineEdit's own minimum measures every fallback font.
class NarrowLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QLatin1Char('x')) * 4, sizeHint().height()};
    }
};

// The editor's window as it is now, made of plain widgets with their texts but
// without a picture: menus, tool bar, status bar, the view's scroll area and the
// palette's column in a splitter, and the three docks, hidden. What a window of
// this make costs Qt to set up and paint.
std::unique_ptr<QWidget> widgetsWindow() {
    auto window = std::make_unique<QMainWindow>();
    QMenuBar* menus = window->menuBar();
    addMenu(menus, "&File",
            {"&New", "&Open...", "Open &Recent>", "Open Campaign &Folder...", "Restore &Backup...",
             "&Save", "Save &As", "Export As &Image...", "E&xit"});
    addMenu(menus, "&Edit",
            {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All", "-",
             "Flip &Horizontally", "Flip &Vertically", "Rotate &Left", "Rotate R&ight", "-",
             "Find &Component"});
    addMenu(menus, "&Map", {"&ID...", "-", "&Overview", "&Problems"});
    addMenu(menus, "&Tools",
            {"Brush", "Rectangle", "Fill", "Select", "Wall", "Room", "&Pick", "Outline", "-",
             "Cell &Cursor>"});
    addMenu(menus, "&View",
            {"Zoom &In", "Zoom &Out", "&Actual Size", "&Fit Map", "-", "Show F&loors",
             "Show &Walls and Scenery", "Show O&bjects", "Show &Doors", "Show &Entry Points",
             "Cell &Grid", "-", "&Theme>"});
    menus->addAction(QStringLiteral("&About"));

    QToolBar* tools = window->addToolBar(QStringLiteral("Tools"));
    for (const char* caption : {"New", "Open", "Save", "-", "Undo", "Redo", "-", "Brush",
                                "Rectangle", "Fill", "Select", "Wall", "Room", "Outline"}) {
        if (caption[0] == '-')
            tools->addSeparator();
        else
            tools->addAction(QString::fromLatin1(caption));
    }
    for (const char* text : {"", "Brush", "100%"})
        window->statusBar()->addWidget(new QLabel(QString::fromLatin1(text)));

    auto* client = new QWidget;
    window->setCentralWidget(client);
    auto* splitter = new QSplitter(Qt::Horizontal, client);
    auto* view = new QAbstractScrollArea;
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    splitter->addWidget(view);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* search = new NarrowLineEdit;
    search->setPlaceholderText(QStringLiteral("Search"));
    search->setClearButtonEnabled(true);
    rows->addWidget(search);
    rows->addWidget(captionTree(column), 1);
    auto* frame = new QGroupBox(QStringLiteral("Shift map"));
    frame->setFixedHeight(65);
    for (int i = 0; i < 4; ++i)
        (new QToolButton(frame))->setGeometry(8 + 40 * i, 16, 36, 36);
    rows->addWidget(frame);
    rows->addWidget(new QPushButton(QStringLiteral("Erase")));
    splitter->addWidget(column);
    splitter->setStretchFactor(0, 1);
    (new QHBoxLayout(client))->addWidget(splitter);

    auto* overview = new QDockWidget(QStringLiteral("Overview"), window.get());
    overview->setWidget(new QWidget);
    window->addDockWidget(Qt::RightDockWidgetArea, overview);
    auto* problems = new QDockWidget(QStringLiteral("Problems"), window.get());
    problems->setWidget(new QListWidget);
    window->addDockWidget(Qt::BottomDockWidgetArea, problems);
    auto* campaign = new QDockWidget(QStringLiteral("Campaign"), window.get());
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->addWidget(new QLabel);
    lines->addWidget(new QListWidget);
    lines->addWidget(new QTableView, 1);
    lines->addWidget(new QLabel);
    campaign->setWidget(body);
    window->addDockWidget(Qt::RightDockWidgetArea, campaign);
    for (QDockWidget* dock : {overview, problems, campaign})
        dock->hide();

    window->resize(layout::kClientArea.width(),
                   layout::kClientArea.height() + menus->sizeHint().height() +
                       tools->sizeHint().height() + window->statusBar()->sizeHint().height());
    return window;
}

// The window of the first layout, before the tool bar, the status bar, the
// search field and the docks: the controls placed by hand.
std::unique_ptr<QWidget> firstLayoutWindow() {
    auto window = std::make_unique<QMainWindow>();
    auto* client = new QWidget(window.get());
    window->setCentralWidget(client);
    auto* grid = new QWidget(client);
    grid->setGeometry(layout::kTileGrid);
    auto* vertical = new QScrollBar(Qt::Vertical, client);
    vertical->setGeometry(layout::kVerticalScrollBar);
    auto* horizontal = new QScrollBar(Qt::Horizontal, client);
    horizontal->setGeometry(layout::kHorizontalScrollBar);

    captionTree(client)->setGeometry(layout::kPalette);

    auto* frame = new QGroupBox(QStringLiteral("Shift map"), client);
    frame->setGeometry(layout::kShiftFrame);
    for (int i = 0; i < 4; ++i)
        (new QToolButton(frame))->setGeometry(layout::shiftButton(i));
    (new QPushButton(QStringLiteral("Erase"), client))->setGeometry(layout::kEraseButton);

    QMenu* file = window->menuBar()->addMenu(QStringLiteral("&File"));
    for (const char* caption : {"&New", "&Open...", "&Save", "Save &As", "E&xit"})
        file->addAction(QString::fromLatin1(caption));
    window->menuBar()->addMenu(QStringLiteral("&Map"))->addAction(QStringLiteral("&ID..."));
    window->menuBar()->addAction(QStringLiteral("&About"));
    window->resize(layout::kClientArea.width(),
                   layout::kClientArea.height() + window->menuBar()->sizeHint().height());
    return window;
}

using MakeWindow = std::unique_ptr<QWidget> (*)();

// From no application object to the window painted on the screen, in a fresh
// process each time, so that what Qt does once per process (the platform plugin,
// fonts, styles) is counted as a user meets it. The child measures itself from
// the start of main() and prints the time. With `wholeProcess` the figure is
// instead the parent's clock from launching the child to reading that line:
// process creation and dynamic linking included.
void startFromNothing(benchmark::State& state, const char* kind, bool wholeProcess) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --startup-probe=" + kind + " 2>/dev/null";
    for (auto _ : state) {
        const auto launched = std::chrono::steady_clock::now();
        std::FILE* child = ::popen(command.c_str(), "r");
        double seconds = -1;
        if (child != nullptr) {
            if (std::fscanf(child, "%lf", &seconds) != 1)
                seconds = -1;
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - launched;
            if (::pclose(child) != 0)
                seconds = -1;
            else if (wholeProcess)
                seconds = wall.count();
        }
        if (seconds < 0) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
void registerStartup(const char* name, const char* kind, bool wholeProcess) {
    benchmark::RegisterBenchmark(name, startFromNothing, kind, wholeProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(20);
}
const bool startupRegistered = [] {
    registerStartup("startup/editor", "editor", false);
    registerStartup("startup/bare", "bare", false);
    registerStartup("startup/widgets", "widgets", false);
    registerStartup("startup/first_widgets", "first_widgets", false);
    registerStartup("startup/pictures", "pictures", false);
    registerStartup("launch/editor", "editor", true);
    registerStartup("launch/bare", "bare", true);
    return true;
}();

// The same with the application object made beforehand: the window alone.
void startWindow(benchmark::State& state, MakeWindow make) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    builtPictures();
    QApplication app(argumentCount, arguments);
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = make();
        bool shown = false;
        {
            PaintWatch watch(window.get());
            shown = watch.showAndWait();
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        if (!shown) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(startWindow, editor, editorWindow)
    ->Name("window/editor")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(startWindow, bare, bareWindow)
    ->Name("window/bare")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A press and a release in the middle of a box, as the window system delivers them.
void clickBox(QWidget* grid, int box) {
    const QPointF point = TileGrid::pictureRect(box).center();
    const QPointF global = grid->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid, &release);
}

// Where the click ends: what it asked to repaint painted and handed to the screen.
void clickAndRepaint(benchmark::State& state, QWidget* grid,
                     const std::function<void(int)>& beforeClick = {}) {
    int box = 0;
    int click = 0;
    for (auto _ : state) {
        if (beforeClick)
            beforeClick(click++);
        clickBox(grid, box);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        box = (box + 37) % kBoxCount;
    }
}

// The editor's window on the dense map, shown and painted once.
std::unique_ptr<Zeziviv> denseEditor() {
    std::unique_ptr<Zeziviv> window = startEditor(programFolder());
    window->fileCommands().replaceMap(denseMap().document(), HistoryStart::Saved);
    PaintWatch(window.get()).showAndWait();
    return window;
}

// Clicks on the dense map, each changing its cell: the selection turns between
// two targets each time round the grid. `clipboardBytes` of text wait on the
// clipboard meanwhile, which no click may read.
void clickEditorWithClipboard(benchmark::State& state, qsizetype clipboardBytes) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    builtPictures();
    QApplication app(argumentCount, arguments);
    std::unique_ptr<Zeziviv> window = denseEditor();
    QGuiApplication::clipboard()->setText(QString(clipboardBytes, QLatin1Char('x')));
    auto* grid = window->findChild<TileGrid*>(QStringLiteral("MapTile"));
    clickAndRepaint(state, grid, [&window](int click) {
        if (click % kBoxCount == 0)
            window->choosePaletteNode((click / kBoxCount) % 2 == 0 ? "TOXIN" : "CAT");
    });
    if (!window->editorState().isChanged())
        state.SkipWithError("the clicks did not reach the map");
}

void clickEditor(benchmark::State& state) {
    clickEditorWithClipboard(state, 0);
}
BENCHMARK(clickEditor)->Name("click/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same with 100 MB of text on the clipboard: the same cost, since only Paste
// reads it.
void clickEditorBigClipboard(benchmark::State& state) {
    clickEditorWithClipboard(state, qsizetype{100} * 1000 * 1000);
}
BENCHMARK(clickEditorBigClipboard)
    ->Name("click/editor-100MB-clipboard")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// One move of a drag onto the next box of its row, to the repainted boxes. Each
// row is one stroke; the selection turns between two walls each time round the
// grid, so that every move paints a cell.
void strokeMoveEditor(benchmark::State& state) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    builtPictures();
    QApplication app(argumentCount, arguments);
    std::unique_ptr<Zeziviv> window = denseEditor();
    auto* grid = window->findChild<TileGrid*>(QStringLiteral("MapTile"));
    const auto send = [grid](QEvent::Type type, int box, Qt::MouseButtons held) {
        const QPointF point = TileGrid::pictureRect(box).center();
        QMouseEvent event(type, point, grid->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    };
    int row = 0;
    int column = 0;
    int pass = 0;
    const auto startRow = [&] {
        window->choosePaletteNode(pass % 2 == 0 ? "WallC" : "WallK");
        send(QEvent::MouseButtonPress, row * kViewColumns, Qt::LeftButton);
        column = 0;
    };
    startRow();
    for (auto _ : state) {
        ++column;
        send(QEvent::MouseMove, row * kViewColumns + column, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (column == kViewColumns - 1) {
            state.PauseTiming();
            send(QEvent::MouseButtonRelease, row * kViewColumns + column, Qt::NoButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            if (++row == kViewRows) {
                row = 0;
                ++pass;
            }
            startRow();
            state.ResumeTiming();
        }
    }
    send(QEvent::MouseButtonRelease, row * kViewColumns + column, Qt::NoButton);
    if (!window->editorState().history().canUndo())
        state.SkipWithError("the drags did not reach the map");
}
BENCHMARK(strokeMoveEditor)
    ->Name("stroke-move/editor")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A grid that draws ready-made pictures and asks for a repaint on every click.
class ReadyGrid : public QWidget {
public:
    ReadyGrid(std::vector<QImage> pictures, QWidget* parent)
        : QWidget(parent), pictures_(std::move(pictures)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(layout::kTileGrid.size());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        for (int box = 0; box < kBoxCount; ++box)
            painter.drawImage(TileGrid::pictureRect(box).topLeft(),
                              pictures_[static_cast<std::size_t>(box)]);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override { update(); }

private:
    std::vector<QImage> pictures_;
};

void clickFloor(benchmark::State& state) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    const PictureSet& pictures = builtPictures();
    QApplication app(argumentCount, arguments);
    EditorState dense = denseMap();
    ViewRecipes recipes{};
    composeView(dense.document().cells, dense.view, recipes);
    const std::vector<QImage> ready = readyBoxes(pictures, recipes);
    QMainWindow window;
    window.resize(layout::kClientArea);
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* grid = new ReadyGrid(std::move(ready), client);
    grid->move(layout::kTileGrid.topLeft());
    PaintWatch(&window).showAndWait();
    clickAndRepaint(state, grid);
}
BENCHMARK(clickFloor)->Name("click/floor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// A maximised window (1920 x 1080 less the window's bars: about 50 x 30 cells
// at 100%) moved one row down and back by its vertical bar, or zoomed one step
// in and out; each step repainted and handed to the screen.
void maximisedView(benchmark::State& state, bool zoom) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    builtPictures();
    QApplication app(argumentCount, arguments);
    std::unique_ptr<Zeziviv> window = startEditor(programFolder());
    window->resize(1920, 1040);
    {
        PaintWatch watch(window.get());
        if (!watch.showAndWait()) {
            state.SkipWithError("the window was never painted");
            return;
        }
    }
    auto* bar = window->findChild<QScrollBar*>(QStringLiteral("MapTileVScroll"));
    QAction* in = window->findChild<QAction*>(QStringLiteral("mnuZoomIn"));
    QAction* out = window->findChild<QAction*>(QStringLiteral("mnuZoomOut"));
    int step = 0;
    for (auto _ : state) {
        if (zoom)
            (step++ % 2 == 0 ? in : out)->trigger();
        else
            bar->setValue(step++ % 2 == 0 ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    state.counters["columns"] = window->editorState().view.viewWidth;
}
BENCHMARK_CAPTURE(maximisedView, scroll, false)
    ->Name("view/scroll_row_maximised")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(maximisedView, zoom, true)
    ->Name("view/zoom_step_maximised")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int runStartupProbe(const std::string& kind, std::chrono::steady_clock::time_point started) {
    QApplication app(argumentCount, arguments);
    std::unique_ptr<QWidget> window;
    if (kind == "editor") {
        window = editorWindow();
    } else if (kind == "bare") {
        window = bareWindow();
    } else if (kind == "widgets") {
        window = widgetsWindow();
    } else if (kind == "first_widgets") {
        window = firstLayoutWindow();
    } else if (kind == "pictures") {
        // The application and the 97 pictures, no window: the pictures' share.
        auto loaded = PictureSet::load(programFolder());
        if (!std::holds_alternative<PictureSet>(loaded))
            return 1;
    } else {
        return 1;
    }
    if (window && !PaintWatch(window.get()).showAndWait())
        return 1;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::printf("%.9f\n", elapsed.count());
    std::fflush(stdout);
    return 0;
}

} // namespace zeziviv::bench
