// A long random editing session on the real editor window, offscreen: palette
// choices, clicks and presses released elsewhere on the tile grid, drags across
// it, the Rectangle, Fill and Select tools, undo and redo, scrolling, Erase,
// shifts, New, Open, Save and Save As into a folder of its own, with every
// question answered at random. Each event is also played on a reference model of
// the editor's rules (reference_model.h), and after each event the window's map,
// selection and view must be the model's, and the map must be marked changed
// exactly when the model's history stands elsewhere than at the step last saved
// or opened. Every box must show its cell as composed, entry points and doors
// facing as the rules say, the map may hold only codes the editor writes or has
// read, and every file written must read back to the map it saved. At the end,
// undoing every step gives the map the history started with and redoing them all
// the map the session came to.
//
// ZEZIVIV_RANDOM_SEED and ZEZIVIV_RANDOM_EVENTS replay or lengthen a run, and
// ZEZIVIV_RANDOM_SECONDS ends it after that many seconds (CI's run under Xvfb in
// the sanitizer build); a failure names the seed, the event and the events
// before it.

#include "core/document/map_file.h"
#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"
#include "dialog_answers.h"
#include "map_oracle.h"
#include "platform/file_io.h"
#include "platform/picture_folder.h"
#include "random_source.h"
#include "reference_model.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QtTest>
#include <QtWidgets>
#include <deque>

#ifndef ZEZIVIV_RANDOM_DEFAULT_EVENTS
#define ZEZIVIV_RANDOM_DEFAULT_EVENTS 20000
#endif

using namespace zeziviv;
using reference::Cell;
using zeziviv::testing::PictureFolder;

namespace {

constexpr std::uint32_t kDefaultSeed = 20261212;

QtMessageHandler qtTestHandler = nullptr;

// The offscreen platform warns of this for every dialog it shows; thousands of
// them would use up Qt Test's warning limit and silence the run's own messages.
void dropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtTestHandler(type, context, text);
}

std::uint32_t setting(const char* name, std::uint32_t fallback) {
    bool ok = false;
    const uint value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Maps that did not come from this editor: codes of every kind in every layer,
// the old version-1 layout, a file longer than a map, and files too short.
void writeForeignFiles(const QDir& folder, std::uint32_t seed) {
    RandomSource random(seed ^ 0x9e3779b9u);
    const auto pick = [&random](std::initializer_list<int> codes) {
        return static_cast<std::int16_t>(
            *(codes.begin() + random.below(static_cast<int>(codes.size()))));
    };
    const auto foreignMap = [&] {
        MapDocument document;
        document.campaign = 5;
        document.mission = 9;
        document.bounds = {3, 40, 2, 45};
        for (int y = 0; y < kMapStride; ++y) {
            for (int x = 0; x < kMapStride; ++x) {
                MapCells& cells = document.cells;
                cells.at(x, y, kFloorLayer) = random.chance(80)
                                                  ? static_cast<std::int16_t>(random.between(1, 26))
                                                  : pick({0, 0, 30, 81, 200, -3});
                cells.at(x, y, kSceneryLayer) =
                    random.chance(60) ? std::int16_t{0}
                                      : pick({1, 17, 26, 27, 28, 34, 35, 36, 78, 81, 30, 99, -5});
                cells.at(x, y, kObjectLayer) =
                    random.chance(70) ? std::int16_t{0} : pick({3, 4, 6, 10, 13, 78, 80, 7, 50});
                cells.at(x, y, kDoorLayer) = random.chance(70) ? kNoDoor : pick({1, 2, 0, 7});
                cells.at(x, y, kEntryLayer) =
                    random.chance(80) ? std::int16_t{0} : pick({1, 10, 11, 15, 2, 99});
                for (int layer : {3, 4, 7, 8, 9, 10})
                    cells.at(x, y, layer) = static_cast<std::int16_t>(random.between(-300, 300));
            }
        }
        return document;
    };
    const auto bytesOf = [](const std::vector<std::uint8_t>& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data()),
                          static_cast<qsizetype>(image.size()));
    };
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };

    const QByteArray foreign = bytesOf(encodeMap(foreignMap()));
    write(QStringLiteral("foreign.map"), foreign);
    // Version 1: no campaign and mission after the version word.
    QByteArray old = bytesOf(encodeMap(foreignMap()));
    old.remove(2, 4);
    old[0] = 1;
    old[1] = 0;
    write(QStringLiteral("version1.map"), old);
    QByteArray longer = bytesOf(encodeMap(foreignMap()));
    for (int i = 0; i < 100; ++i)
        longer.append(static_cast<char>(random.below(256)));
    write(QStringLiteral("long-tail.map"), longer);
    write(QStringLiteral("short.map"), foreign.left(1000));
    write(QStringLiteral("empty.map"), {});
    QVERIFY(folder.mkdir(QStringLiteral("sub")));
}

} // namespace

class RandomEditingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomSessionKeepsWindowMapAndFilesConsistent();

private:
    enum class Event {
        LeftClick,
        RightClick,
        PressReleasedElsewhere,
        MiddleClick,
        Palette,
        Scroll,
        Erase,
        Shift,
        New,
        Open,
        Save,
        SaveAs,
        MapId,
        Drag,
        Undo,
        Redo,
        RegionTool,
    };
    static constexpr int kEventKinds = 17;
    Event pickEvent();

    QString mouseEvent(Event event);
    QString drag();
    QString regionTool();
    QString undoRedo(Event event);
    // The window against the model after an event: map, changed flag, selection
    // and view.
    QString sameAsModel();
    // Undoes every step and redoes them all, as the last check of a session.
    QString undoEverythingAndRedoIt();
    QString paletteChoice();
    QString scroll();
    QString erase();
    QString shift();
    QString fileCommand(Event event);
    QString mapIdCommand();

    // The checks that hold after every event.
    QString invariants();
    // Entry points, exits and doors of the boxes face the way the rules say.
    QString facingShown();
    QString picturesShown();
    // Writes found in the folder since the last look; each must be the map the
    // window held when it saved, read back whole.
    QString checkWrites(bool mayWrite, bool& wrote);

    Zeziviv& window() { return *window_; }
    // The pointer moved over the grid to `point` with no button held, as before a
    // press. Qt drops a move to the place of the last move, and a press sent to a
    // widget does not count as one: without this, a drag whose first move went
    // where the last drag ended would never be seen to move.
    // The pointer moved over the grid with no button held, as the window system
    // reports it. (QTest moves the real pointer for that, and under X its motion
    // reaches the grid later, even after the next press: the grid would show
    // the pointer's frame where the run believes none is.)
    void pointAt(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, grid()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid(), &move);
    }
    // What the run reads of the window's own state, each through one call: the map,
    // the selection, the view, the cells the Select tool marked, and whether a
    // block waits to be pasted.
    const MapDocument& document() const { return window_->editorState().document(); }
    const Selection& selection() const { return window_->editorState().selection; }
    const Viewport& view() const { return window_->editorState().view; }
    CellRect markedCells() const { return window_->editorState().marked; }
    bool pasting() const { return window_->tools().isPasting(); }
    bool changed() const { return window_->editorState().isChanged(); }
    Cell cellOfBox(int box) const { return model_->cellOfBox(box); }
    TileGrid* grid() { return window_->findChild<TileGrid*>(QStringLiteral("MapTile")); }
    QScrollBar* bar(const char* name) { return window_->findChild<QScrollBar*>(name); }
    QTreeWidget* palette() { return window_->findChild<QTreeWidget*>("MapComponents"); }

    PictureFolder pictures_;
    QTemporaryDir maps_;
    QTemporaryDir settings_;
    std::uint32_t seed_ = kDefaultSeed;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Zeziviv> window_;
    std::unique_ptr<DialogAnswers> answers_;
    std::unique_ptr<FolderWatch> folder_;
    LayerCodes codes_;
    std::unique_ptr<reference::Model> model_;

    // The model's map before the event in progress, with its changed flag and the
    // window's file name, and the dialogs the event showed.
    MapDocument before_;
    bool beforeChanged_ = false; // whether the map was changed before the event
    std::vector<DialogRecord> dialogs_;
    // The document as last saved, opened or made new.
    MapDocument clean_;
    std::vector<std::int16_t> untouched_;
    // The event in progress, as the failure report tells it.
    QString description_;
    // What a write in this event must have written, and where it went.
    MapDocument expectedWrite_;
    QString writtenPath_;
    // What the session came to, to show that it reached every kind of outcome.
    struct Outcomes {
        int written = 0;
        int opened = 0;
        int cleared = 0;
        int shiftsAsked = 0;
        int told = 0;
        int cancelled = 0;
    } outcomes_;
};

void RandomEditingTest::initTestCase() {
    QVERIFY(maps_.isValid());
    QVERIFY(settings_.isValid());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qtTestHandler = qInstallMessageHandler(dropOffscreenNoise);
    // The file dialogs remember their state in Qt's settings: here, not in the
    // user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    seed_ = setting("ZEZIVIV_RANDOM_SEED", kDefaultSeed);
    random_ = std::make_unique<RandomSource>(seed_);
    writeForeignFiles(QDir(maps_.path()), seed_);
    if (QTest::currentTestFailed())
        return;

    // The real pointer away from the window: the run's own events are the only
    // pointer the grid hears of.
    QCursor::setPos(0, 0);
    window_ = zeziviv::testing::shownEditor(pictures_.path());
    QVERIFY(window_);
    answers_ = std::make_unique<DialogAnswers>(
        *random_, QDir(maps_.path()), [this]() -> const MapDocument& { return document(); });
    folder_ = std::make_unique<FolderWatch>(QDir(maps_.path()));
    clean_ = document();
    untouched_ = untouchedCells(document().cells);
    model_ = std::make_unique<reference::Model>(document(), selection());
}

RandomEditingTest::Event RandomEditingTest::pickEvent() {
    // The file commands show Qt's file dialog, which costs tens of milliseconds to
    // make and drop: they are rarer than the rest, to keep the session short.
    static constexpr std::pair<Event, int> kWeights[] = {
        {Event::LeftClick, 300},  {Event::RightClick, 90}, {Event::PressReleasedElsewhere, 80},
        {Event::MiddleClick, 10}, {Event::Palette, 150},   {Event::Scroll, 120},
        {Event::Erase, 50},       {Event::Shift, 60},      {Event::New, 20},
        {Event::Open, 25},        {Event::Save, 25},       {Event::SaveAs, 15},
        {Event::MapId, 15},       {Event::Drag, 80},       {Event::Undo, 60},
        {Event::Redo, 40},        {Event::RegionTool, 60},
    };
    int total = 0;
    for (const auto& [event, weight] : kWeights)
        total += weight;
    int roll = random_->below(total);
    for (const auto& [event, weight] : kWeights) {
        if (roll < weight)
            return event;
        roll -= weight;
    }
    return Event::LeftClick;
}

// Press and release on the tile grid. A left press and release over the same box
// is a click; a right press clears its cell, wherever the button comes up; the
// middle button does nothing.
QString RandomEditingTest::mouseEvent(Event event) {
    const int box = random_->below(kBoxCount);
    Qt::MouseButton button = Qt::LeftButton;
    QPoint releaseAt = TileGrid::pictureRect(box).center();
    if (event == Event::RightClick) {
        button = Qt::RightButton;
    } else if (event == Event::MiddleClick) {
        button = Qt::MiddleButton;
    } else if (event == Event::PressReleasedElsewhere) {
        button = random_->chance(50) ? Qt::LeftButton : Qt::RightButton;
        releaseAt = random_->chance(70)
                        ? TileGrid::pictureRect(random_->below(kBoxCount)).center()
                        : QPoint(random_->between(-40, 640), random_->between(540, 600));
    }
    description_ = QStringLiteral("%1 press on box %2, released on %3")
                       .arg(button == Qt::LeftButton    ? "left"
                            : button == Qt::RightButton ? "right"
                                                        : "middle")
                       .arg(box)
                       .arg(TileGrid::boxAt(releaseAt) == box ? QStringLiteral("it")
                            : TileGrid::boxAt(releaseAt) < 0
                                ? QStringLiteral("no box")
                                : QStringLiteral("box %1").arg(TileGrid::boxAt(releaseAt)));
    QTest::mousePress(grid(), button, {}, TileGrid::pictureRect(box).center());
    QTest::mouseRelease(grid(), button, {}, releaseAt);

    if (button == Qt::RightButton)
        model_->rightClick(cellOfBox(box));
    else if (button == Qt::LeftButton && TileGrid::boxAt(releaseAt) == box)
        model_->click(cellOfBox(box));
    return {};
}

// A press, a few moves with the button held (some off the grid) and the release
// where the pointer last was. Once the pointer leaves the box it went down on,
// the press is a stroke: every cell it passes, each once, as one step.
QString RandomEditingTest::drag() {
    const int box = random_->below(kBoxCount);
    const Qt::MouseButton button = random_->chance(70) ? Qt::LeftButton : Qt::RightButton;
    const int moves = random_->between(1, 6);
    std::vector<QPoint> points;
    for (int i = 0; i < moves; ++i)
        points.push_back(random_->chance(85)
                             ? TileGrid::pictureRect(random_->below(kBoxCount)).center()
                             : QPoint(random_->between(-40, 640), random_->between(-30, -1)));
    QStringList path;
    for (const QPoint& point : points)
        path << QString::number(TileGrid::boxAt(point));
    description_ = QStringLiteral("%1 drag from box %2 over %3")
                       .arg(button == Qt::LeftButton ? "left" : "right")
                       .arg(box)
                       .arg(path.join(QLatin1Char(',')));

    pointAt(TileGrid::pictureRect(box).center());
    QTest::mousePress(grid(), button, {}, TileGrid::pictureRect(box).center());
    for (const QPoint& point : points)
        QTest::mouseMove(grid(), point);
    QTest::mouseRelease(grid(), button, {}, points.back());

    const bool left = button == Qt::LeftButton;
    const auto leaves = std::find_if(points.begin(), points.end(), [box](const QPoint& point) {
        return TileGrid::boxAt(point) != box;
    });
    if (leaves == points.end()) {
        // The pointer never left its box: a click.
        left ? model_->click(cellOfBox(box)) : model_->rightClick(cellOfBox(box));
        return {};
    }
    std::vector<reference::Model::DragPoint> passed;
    for (auto point = leaves; point != points.end(); ++point) {
        const QPoint columnRow = TileGrid::columnRowAt(*point);
        passed.push_back({{model_->originX() + columnRow.x(), model_->originY() + columnRow.y()},
                          TileGrid::boxAt(*point) >= 0});
    }
    model_->drag(left, cellOfBox(box), passed);
    return {};
}

// Edit, Undo or Redo through its shortcut now and then, else through the menu.
QString RandomEditingTest::undoRedo(Event event) {
    const bool isUndo = event == Event::Undo;
    QAction* action = window().findChild<QAction*>(isUndo ? "mnuUndo" : "mnuRedo");
    const bool enabled = action->isEnabled();
    description_ = QStringLiteral("%1 (%2)").arg(action->text(), enabled ? "enabled" : "disabled");
    if (enabled != (isUndo ? model_->position() > 0 : model_->position() < model_->depth()))
        return QStringLiteral("%1 is %2 with the history at step %3 of %4")
            .arg(action->text(), enabled ? "enabled" : "disabled")
            .arg(model_->position())
            .arg(model_->depth());
    bool byKey = false;
    if (random_->chance(30)) {
        // Shortcuts reach only the active window; a dialog may have taken that.
        window().activateWindow();
        byKey = QTest::qWaitForWindowActive(&window(), 1000);
    }
    if (byKey) {
        description_ += QStringLiteral(" by key");
        QTest::keyClick(&window(), isUndo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    } else {
        action->trigger();
    }
    // The step's map, but for scenery the view cleared since the step, off screen
    // now.
    if (isUndo ? model_->undo() : model_->redo())
        model_->takeClearedScenery(document());
    return {};
}

QString RandomEditingTest::sameAsModel() {
    const MapDocument& expected = model_->map();
    if (QString difference = exactDifference(document(), expected); !difference.isEmpty())
        return QStringLiteral("the map is not the model's: ") + difference;
    if (changed() != model_->changed())
        return QStringLiteral("the map is marked %1 with the history at step %2 of %3, %4")
            .arg(changed() ? "changed" : "unchanged")
            .arg(model_->position())
            .arg(model_->depth())
            .arg(model_->changed() ? "saved at another" : "saved at this one");
    const Selection& selected = selection();
    const Selection& chosen = model_->selection();
    if (!(selected == chosen))
        return QStringLiteral("the selection is %1/%2/%3/%4/%5, the model's %6/%7/%8/%9/%10")
            .arg(selected.floor)
            .arg(selected.scenery)
            .arg(selected.object)
            .arg(selected.door)
            .arg(selected.entry)
            .arg(chosen.floor)
            .arg(chosen.scenery)
            .arg(chosen.object)
            .arg(chosen.door)
            .arg(chosen.entry);
    if (view().originX != model_->originX() || view().originY != model_->originY())
        return QStringLiteral("the view's origin is (%1, %2), the model's (%3, %4)")
            .arg(view().originX)
            .arg(view().originY)
            .arg(model_->originX())
            .arg(model_->originY());
    return {};
}

QString RandomEditingTest::undoEverythingAndRedoIt() {
    QAction* undoAction = window().findChild<QAction*>("mnuUndo");
    QAction* redoAction = window().findChild<QAction*>("mnuRedo");
    const int steps = model_->position();
    int undone = 0;
    while (undoAction->isEnabled() && undone <= model_->depth()) {
        undoAction->trigger();
        ++undone;
        if (!model_->undo())
            return QStringLiteral("Undo was enabled at the start of the history");
        model_->takeClearedScenery(document());
        if (const QString difference = sameAsModel(); !difference.isEmpty())
            return QStringLiteral("undoing step %1: ").arg(steps - undone + 1) + difference;
    }
    if (undone != steps)
        return QStringLiteral("%1 steps could be undone, the history held %2 before the present")
            .arg(undone)
            .arg(steps);
    if (const QString difference = contentDifference(document(), model_->start());
        !difference.isEmpty())
        return QStringLiteral("undoing every step did not give the map the history started "
                              "with: ") +
               difference;
    // Redo as many steps as were undone: steps undone before the end stay undone.
    for (int step = 0; step < undone; ++step) {
        redoAction->trigger();
        model_->redo();
        model_->takeClearedScenery(document());
        if (const QString difference = sameAsModel(); !difference.isEmpty())
            return QStringLiteral("redoing step %1: ").arg(step + 1) + difference;
    }
    return {};
}

// One use of a region tool with real mouse events, then back to the Brush: a
// rectangle dragged (now and then dropped with Escape), an area filled, or a
// rectangle selected and then cut, deleted, or copied and pasted elsewhere.
QString RandomEditingTest::regionTool() {
    const auto trigger = [this](const char* name) {
        window().findChild<QAction*>(QString::fromLatin1(name))->trigger();
    };
    const auto center = [](int box) { return TileGrid::pictureRect(box).center(); };
    const int from = random_->below(kBoxCount);
    const int to = random_->below(kBoxCount);
    const Qt::MouseButton button = random_->chance(75) ? Qt::LeftButton : Qt::RightButton;
    const bool left = button == Qt::LeftButton;
    const Cell a = cellOfBox(from);
    const Cell b = cellOfBox(to);
    const int kind = random_->below(3);

    if (kind == 0) {
        const bool dropped = random_->chance(15);
        description_ = QStringLiteral("Rectangle tool, %1 drag from box %2 to box %3%4")
                           .arg(button == Qt::LeftButton ? "left" : "right")
                           .arg(from)
                           .arg(to)
                           .arg(dropped ? ", dropped with Escape" : "");
        trigger("toolRectangle");
        pointAt(center(from));
        QTest::mousePress(grid(), button, {}, center(from));
        QTest::mouseMove(grid(), center(to));
        if (dropped)
            window().editor()->cancelToolAction();
        QTest::mouseRelease(grid(), button, {}, center(to));
        if (!dropped)
            model_->rectangle(a, b, left);
    } else if (kind == 1) {
        description_ = QStringLiteral("Fill tool, %1 click on box %2")
                           .arg(button == Qt::LeftButton ? "left" : "right")
                           .arg(from);
        trigger("toolFill");
        QTest::mouseClick(grid(), button, {}, center(from));
        model_->fill(a, left);
    } else {
        const int use = random_->below(3);
        description_ = QStringLiteral("Select tool, boxes %1 to %2, then %3")
                           .arg(from)
                           .arg(to)
                           .arg(QStringList{"cut", "delete", "copy and paste"}.at(use));
        trigger("toolSelect");
        pointAt(center(from));
        QTest::mousePress(grid(), Qt::LeftButton, {}, center(from));
        QTest::mouseMove(grid(), center(to));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, center(to));
        const CellRect marked = markedCells();
        if (marked.left != std::min(a.x, b.x) || marked.right != std::max(a.x, b.x) ||
            marked.top != std::min(a.y, b.y) || marked.bottom != std::max(a.y, b.y))
            return QStringLiteral("the Select tool marked (%1, %2) to (%3, %4), dragged from (%5, "
                                  "%6) to (%7, %8)")
                .arg(marked.left)
                .arg(marked.top)
                .arg(marked.right)
                .arg(marked.bottom)
                .arg(a.x)
                .arg(a.y)
                .arg(b.x)
                .arg(b.y);
        if (use == 0) {
            trigger("mnuCut");
            model_->empty(a, b);
        } else if (use == 1) {
            trigger("mnuDelete");
            model_->empty(a, b);
        } else {
            const int at = random_->below(kBoxCount);
            description_ += QStringLiteral(" at box %1").arg(at);
            trigger("mnuCopy");
            trigger("mnuPaste");
            pointAt(center(at));
            QTest::mouseClick(grid(), Qt::LeftButton, {}, center(at));
            model_->copyAndPaste(a, b, cellOfBox(at));
        }
    }
    trigger("toolBrush");
    if (pasting())
        return QStringLiteral("a block still waits to be pasted");
    return {};
}

QString RandomEditingTest::paletteChoice() {
    const reference::PaletteEntry& node =
        reference::kPalette[static_cast<std::size_t>(random_->below(reference::kPaletteSize))];
    const QString key = QString::fromUtf8(node.key.data(), static_cast<qsizetype>(node.key.size()));
    description_ = QStringLiteral("palette node %1").arg(key);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(palette()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            item = *it;
    if (item == nullptr)
        return QStringLiteral("no palette node %1").arg(key);
    // Open its category and scroll it into view with the scroll bar, as a user
    // would. (The tree's own scrollToItem misjudges what is in view when rows of
    // 32-pixel icons and rows of plain captions are mixed, as here.)
    if (item->parent())
        item->parent()->setExpanded(true);
    palette()->doItemsLayout();
    QScrollBar* rows = palette()->verticalScrollBar();
    const QRect inView = palette()->viewport()->rect();
    while (palette()->visualItemRect(item).top() < inView.top() && rows->value() > rows->minimum())
        rows->setValue(rows->value() - 1);
    while (palette()->visualItemRect(item).bottom() > inView.bottom() &&
           rows->value() < rows->maximum())
        rows->setValue(rows->value() + 1);
    // A long caption makes a row wider than the palette: click the part in view.
    const QRect row = palette()->visualItemRect(item);
    if (row.top() < inView.top() || row.bottom() > inView.bottom())
        return QStringLiteral("palette node %1 cannot be scrolled into view").arg(key);
    const QPoint point(
        (std::max(row.left(), inView.left()) + std::min(row.right(), inView.right())) / 2,
        row.center().y());
    QTest::mouseClick(palette()->viewport(), Qt::LeftButton, {}, point);
    model_->choose(node.key);
    return {};
}

QString RandomEditingTest::scroll() {
    QScrollBar* bars[] = {bar("MapTileHScroll"), bar("MapTileVScroll")};
    QScrollBar* chosen = bars[random_->below(2)];
    const int how = random_->below(4);
    description_ = QStringLiteral("scroll %1 by %2")
                       .arg((how == 3 ? bars[0] : chosen)->objectName(),
                            QStringList{"value", "step", "drag", "arrow key"}.at(how));
    switch (how) {
    case 0:
        chosen->setValue(random_->between(chosen->minimum(), chosen->maximum()));
        break;
    case 1: {
        constexpr QAbstractSlider::SliderAction kSteps[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub};
        chosen->triggerAction(kSteps[random_->below(4)]);
        break;
    }
    case 2: // dragging the slider
        chosen->setSliderDown(true);
        chosen->setSliderPosition(random_->between(chosen->minimum(), chosen->maximum()));
        chosen->setSliderDown(false);
        break;
    default:
        // The keys go to the widget with the focus: the bar takes it first.
        bars[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bars[0], random_->chance(50) ? Qt::Key_Left : Qt::Key_Right);
        break;
    }
    // The view follows the bars; the cells it comes to show are mended.
    model_->scrollTo(bars[0]->value(), bars[1]->value());
    return {};
}

QString RandomEditingTest::erase() {
    description_ = QStringLiteral("Erase");
    window().findChild<QPushButton*>(QStringLiteral("EraseBtn"))->click();
    model_->erase();
    return {};
}

QString RandomEditingTest::shift() {
    const int index = random_->below(4);
    const auto direction = static_cast<reference::Shift>(index);
    description_ =
        QStringLiteral("shift %1").arg(QStringList{"left", "up", "down", "right"}.at(index));
    window().findChild<QAbstractButton*>(QStringLiteral("btnShiftMap%1").arg(index))->click();
    dialogs_ = answers_->takeRecords();

    const bool losesFloor = reference::shiftDropsFloor(model_->map(), direction);
    const bool asked = dialogs_.size() == 1 && dialogs_[0].kind == DialogRecord::Kind::Question;
    if (asked != losesFloor || dialogs_.size() > 1)
        return QStringLiteral("a shift that %1 floor showed %2 dialogs")
            .arg(losesFloor ? "loses" : "keeps")
            .arg(dialogs_.size());
    const std::string_view question = reference::shiftQuestion(direction);
    if (asked && dialogs_[0].detail !=
                     QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())))
        return QStringLiteral("the shift asked \"%1\"").arg(dialogs_[0].detail);

    outcomes_.shiftsAsked += asked ? 1 : 0;
    if (!asked || dialogs_[0].accepted)
        model_->shift(direction);
    return {};
}

QString RandomEditingTest::mapIdCommand() {
    description_ = QStringLiteral("Map, ID...");
    window().findChild<QAction*>(QStringLiteral("mnuID"))->trigger();
    dialogs_ = answers_->takeRecords();
    if (dialogs_.empty() || dialogs_[0].kind != DialogRecord::Kind::MapId)
        return QStringLiteral("Map ID showed no Map ID dialog");
    // OK gives the map the numbers typed; Cancel leaves them.
    if (dialogs_[0].accepted)
        model_->setNumbers(dialogs_[0].document.campaign, dialogs_[0].document.mission);
    return {};
}

// New, Open, Save and Save As. What they must have done follows from the
// dialogs they showed and the answers given, and from whether a file was written.
QString RandomEditingTest::fileCommand(Event event) {
    const char* action = event == Event::New    ? "mnuNew"
                         : event == Event::Open ? "mnuOpen"
                         : event == Event::Save ? "mnuSave"
                                                : "mnuSaveAs";
    description_ = QString::fromLatin1(action);
    window().findChild<QAction*>(QString::fromLatin1(action))->trigger();
    dialogs_ = answers_->takeRecords();

    using Kind = DialogRecord::Kind;
    const auto find = [this](Kind kind) -> const DialogRecord* {
        for (const DialogRecord& record : dialogs_)
            if (record.kind == kind)
                return &record;
        return nullptr;
    };

    // A Map ID dialog (asked for by a save of a map without numbers) gives the
    // map the numbers typed on OK, and a write can only hold the map as it stood
    // with those numbers.
    if (const DialogRecord* mapId = find(Kind::MapId); mapId != nullptr && mapId->accepted)
        model_->setNumbers(mapId->document.campaign, mapId->document.mission);
    expectedWrite_ = model_->map();
    bool wrote = false;
    if (QString problem = checkWrites(true, wrote); !problem.isEmpty())
        return problem;

    const DialogRecord* prompt = find(Kind::SavePrompt);
    if (event == Event::New || event == Event::Open) {
        if ((prompt != nullptr) != beforeChanged_)
            return QStringLiteral("the save prompt was %1shown for a %2 map")
                .arg(prompt ? "" : "not ")
                .arg(beforeChanged_ ? "changed" : "clean");
    } else if (prompt != nullptr) {
        return QStringLiteral("Save showed the save prompt");
    }
    // The prompt's command goes on after No, or after Yes once the map is saved;
    // Cancel calls it off and leaves the map, its name and its flag alone.
    const bool goesOn = prompt == nullptr || (!prompt->cancelled && (!prompt->accepted || wrote));
    if (prompt != nullptr && prompt->cancelled) {
        ++outcomes_.cancelled;
        if (wrote || dialogs_.size() > 1)
            return QStringLiteral("the save prompt was cancelled, but the command went on");
    }
    std::string name = before_.fileName;
    if (wrote) {
        model_->saved();
        clean_ = expectedWrite_;
        name = writtenPath_.toStdString();
        ++outcomes_.written;
    }
    outcomes_.told += static_cast<int>(
        std::count_if(dialogs_.begin(), dialogs_.end(), [](const DialogRecord& record) {
            return record.kind == DialogRecord::Kind::Message;
        }));

    if (event == Event::New && goesOn) {
        model_->clearMap();
        clean_ = model_->map();
        name.clear();
        ++outcomes_.cleared;
    } else if (event == Event::Open) {
        const DialogRecord* open = find(Kind::OpenDialog);
        if (goesOn != (open != nullptr))
            return QStringLiteral("the open dialog was %1shown").arg(open ? "" : "not ");
        // A message after the open dialog tells that the file could not be read.
        const bool told =
            open != nullptr && std::any_of(dialogs_.begin() + (open - dialogs_.data()) + 1,
                                           dialogs_.end(), [](const DialogRecord& record) {
                                               return record.kind == DialogRecord::Kind::Message;
                                           });
        if (open != nullptr && open->accepted && !told) {
            // Read over the map on screen, as the editor reads: a version-1 file,
            // which stores none, keeps its campaign and mission.
            MapDocument read = model_->map();
            if (const auto error = readMapFile(open->detail.toStdString(), read))
                return QStringLiteral("the editor opened a file that does not read: ") +
                       QString::fromStdString(error->message());
            codes_.allowAll(read.cells);
            untouched_ = untouchedCells(read.cells);
            model_->open(read);
            clean_ = model_->map();
            name = open->detail.toStdString();
            ++outcomes_.opened;
        }
    }
    if (document().fileName != name)
        return QStringLiteral("the map holds the file name \"%1\", expected \"%2\"")
            .arg(QString::fromStdString(document().fileName), QString::fromStdString(name));
    return {};
}

QString RandomEditingTest::checkWrites(bool mayWrite, bool& wrote) {
    const std::vector<FolderWatch::Written> written = folder_->scan();
    if (const QString left = folder_->leftovers(); !left.isEmpty())
        return QStringLiteral("a save left files behind: ") + left;
    wrote = !written.empty();
    if (written.empty())
        return {};
    if (!mayWrite || written.size() > 1)
        return QStringLiteral("%1 files were written, the first %2")
            .arg(written.size())
            .arg(written.front().path);

    const FolderWatch::Written& file = written.front();
    writtenPath_ = file.path;
    MapDocument readBack;
    if (const auto error = readMapFile(file.path.toStdString(), readBack))
        return QStringLiteral("a saved file does not read back: ") +
               QString::fromStdString(error->message());
    if (!readBack.sameContent(expectedWrite_))
        return QStringLiteral("%1 does not hold the map saved: ").arg(file.path) +
               contentDifference(readBack, expectedWrite_);
    const qsizetype size = std::max<qsizetype>(file.before.size(), kVersion2FileSize);
    if (file.after.size() != size)
        return QStringLiteral("%1 is %2 bytes long, expected %3")
            .arg(file.path)
            .arg(file.after.size())
            .arg(size);
    if (file.after.mid(kVersion2FileSize) != file.before.mid(kVersion2FileSize))
        return QStringLiteral("the save did not keep the bytes past the map in %1").arg(file.path);
    return {};
}

QString RandomEditingTest::invariants() {
    const MapDocument& map = document();
    if (QApplication::activeModalWidget() != nullptr)
        return QStringLiteral("a dialog is still open");
    if (!window().isVisible())
        return QStringLiteral("the window closed");

    // Every box shows its cell as composed now.
    ViewRecipes composed{};
    composeView(map.cells, view(), composed);
    if (!(composed == window().recipes())) {
        for (int box = 0; box < kBoxCount; ++box)
            if (!(composed[static_cast<std::size_t>(box)] ==
                  window().recipes()[static_cast<std::size_t>(box)]))
                return QStringLiteral("box %1 does not show the composition of its cell").arg(box);
    }
    if (QString facing = facingShown(); !facing.isEmpty())
        return facing;

    if (QString stranger = codes_.firstStranger(map.cells); !stranger.isEmpty())
        return stranger;
    if (untouchedCells(map.cells) != untouched_)
        return QStringLiteral("row or column 50 or layer 10 changed without a file being opened");

    if (!changed()) {
        if (QString difference = contentDifference(map, clean_); !difference.isEmpty())
            return QStringLiteral("the map differs from the last file saved or opened but is not "
                                  "marked changed: ") +
                   difference;
    }
    return {};
}

// A Stealer entry or a Marine exit is drawn facing the first side, looking north,
// east, south and west, with floor next to it (north when there is none), an exit
// by the picture of the opposite side. A door is drawn last: upright when floor
// lies to its left (in column 0, to its right), across otherwise, in its other
// form when floor lies up and to the left, closed for code 1 and opened for any
// other. A wall hides all of them.
QString RandomEditingTest::facingShown() {
    const MapCells& cells = document().cells;
    for (int box = 0; box < kBoxCount; ++box) {
        const BoxRecipe& recipe = window().recipes()[static_cast<std::size_t>(box)];
        const auto [x, y] = cellOfBox(box);
        const std::int16_t scenery = cells.at(x, y, kSceneryLayer);
        if (scenery >= 1 && scenery <= 26)
            continue;
        const std::int16_t entry = cells.at(x, y, kEntryLayer);
        if (entry == 1 || entry == 15) {
            const int side = reference::entryFacing(cells, x, y).value_or(0);
            const PictureRef facing{entry == 1 ? PictureSource::StealerEntry
                                               : PictureSource::MarineExit,
                                    static_cast<std::int16_t>(side)};
            if (!(recipe.base == facing))
                return QStringLiteral("the entry point of cell (%1, %2) does not face side %3")
                    .arg(x)
                    .arg(y)
                    .arg(side);
        }
        const std::int16_t door = cells.at(x, y, kDoorLayer);
        if (door == kNoDoor)
            continue;
        const bool floorBeside = cells.at(x == 0 ? 1 : x - 1, y, kFloorLayer) != 0;
        const int plain = (door == 1 ? 0 : 1) + (floorBeside ? 0 : 2);
        // Up and to the left of row 0 lies no cell: either form will do there.
        const bool upLeft = x > 0 && y > 0 && cells.at(x - 1, y - 1, kFloorLayer) != 0;
        const bool eitherForm = x > 0 && y == 0;
        const PictureRef drawn = recipe.overlayCount > 0 ? recipe.overlays[recipe.overlayCount - 1u]
                                                         : PictureRef{PictureSource::Blank, -1};
        const bool right =
            drawn.source == PictureSource::DoorCache &&
            (drawn.index == plain + (upLeft ? 4 : 0) || (eitherForm && drawn.index == plain + 4));
        if (!right)
            return QStringLiteral("the door of cell (%1, %2) is drawn as door picture %3")
                .arg(x)
                .arg(y)
                .arg(drawn.index);
    }
    return {};
}

// The grid's pixels: each box drawn from the recipe the window holds for it.
QString RandomEditingTest::picturesShown() {
    // The marks of the Select tool lie over the pictures: let go of them first.
    if (!markedCells().empty())
        window().editor()->cancelToolAction();
    if (!grid()->marks().isEmpty())
        return QStringLiteral("marks are left on the grid with no tool at work");
    QImage expected(grid()->size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        for (int box = 0; box < kBoxCount; ++box)
            window().pictures().drawBox(painter, TileGrid::pictureRect(box).topLeft(),
                                        window().recipes()[static_cast<std::size_t>(box)]);
    }
    const QImage shown = grid()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown != expected)
        return QStringLiteral("the grid's pixels are not its boxes' pictures");
    return {};
}

void RandomEditingTest::randomSessionKeepsWindowMapAndFilesConsistent() {
    QVERIFY(window_);
    int count = static_cast<int>(setting("ZEZIVIV_RANDOM_EVENTS", ZEZIVIV_RANDOM_DEFAULT_EVENTS));
    const std::uint32_t seconds = setting("ZEZIVIV_RANDOM_SECONDS", 0);
    qInfo("seed %u, %d events", seed_, count);
    std::deque<QString> recent;
    int counts[kEventKinds] = {};
    QElapsedTimer clock;
    clock.start();

    for (int index = 0; index < count; ++index) {
        if (seconds > 0 && clock.elapsed() > 1000 * static_cast<qint64>(seconds)) {
            qInfo("%u seconds passed: stopped after %d events", seconds, index);
            count = index;
            break;
        }
        before_ = model_->map();
        beforeChanged_ = model_->changed();
        before_.fileName = document().fileName;
        dialogs_.clear();
        description_.clear();
        const Event event = pickEvent();
        ++counts[static_cast<int>(event)];
        QString problem;
        switch (event) {
        case Event::LeftClick:
        case Event::RightClick:
        case Event::PressReleasedElsewhere:
        case Event::MiddleClick:
            problem = mouseEvent(event);
            break;
        case Event::Palette:
            problem = paletteChoice();
            break;
        case Event::Scroll:
            problem = scroll();
            break;
        case Event::Erase:
            problem = erase();
            break;
        case Event::Shift:
            problem = shift();
            break;
        case Event::MapId:
            problem = mapIdCommand();
            break;
        case Event::New:
        case Event::Open:
        case Event::Save:
        case Event::SaveAs:
            problem = fileCommand(event);
            break;
        case Event::Drag:
            problem = drag();
            break;
        case Event::RegionTool:
            problem = regionTool();
            break;
        case Event::Undo:
        case Event::Redo:
            problem = undoRedo(event);
            break;
        }
        if (problem.isEmpty())
            problem = sameAsModel();
        // Dialogs that the event's own check did not take were not to be shown.
        if (const std::vector<DialogRecord> unexpected = answers_->takeRecords();
            problem.isEmpty() && !unexpected.empty())
            problem = QStringLiteral("the event showed a dialog: ") + unexpected[0].detail;
        const bool fileEvent = event == Event::New || event == Event::Open ||
                               event == Event::Save || event == Event::SaveAs;
        if (problem.isEmpty() && !fileEvent) {
            bool wrote = false;
            problem = checkWrites(false, wrote);
        }
        static const char* const kDialogNames[] = {"save prompt", "question", "message", "open",
                                                   "save",        "map id",   "other"};
        for (const DialogRecord& dialog : dialogs_)
            description_ +=
                QStringLiteral(" [%1: %2%3]")
                    .arg(QLatin1String(kDialogNames[static_cast<int>(dialog.kind)]),
                         dialog.cancelled  ? QStringLiteral("cancel")
                         : dialog.accepted ? QStringLiteral("yes")
                                           : QStringLiteral("no"),
                         dialog.detail.isEmpty() ? QString()
                                                 : QStringLiteral(", ") + dialog.detail.left(70));
        if (problem.isEmpty())
            problem = invariants();
        if (problem.isEmpty() && (index % 8 == 0))
            QCoreApplication::processEvents();
        if (problem.isEmpty() && (index % 250 == 0 || index == count - 1))
            problem = picturesShown();

        recent.push_back(QStringLiteral("%1: %2").arg(index).arg(description_));
        if (recent.size() > 16)
            recent.pop_front();
        if (!problem.isEmpty()) {
            QStringList lines{QStringLiteral("event %1 of %2, seed %3: %4")
                                  .arg(index)
                                  .arg(count)
                                  .arg(seed_)
                                  .arg(problem),
                              QStringLiteral("the events before it:")};
            for (const QString& line : recent)
                lines << QStringLiteral("  ") + line;
            lines << QStringLiteral("replay with ZEZIVIV_RANDOM_SEED=%1 ZEZIVIV_RANDOM_EVENTS=%2")
                         .arg(seed_)
                         .arg(index + 1);
            QFAIL(qPrintable(lines.join(QLatin1Char('\n'))));
        }
    }
    const QString undoAndRedo = undoEverythingAndRedoIt();
    QVERIFY2(undoAndRedo.isEmpty(), qPrintable(undoAndRedo));
    QStringList summary;
    for (int kind = 0; kind < kEventKinds; ++kind)
        summary << QString::number(counts[kind]);
    qInfo("events by kind: %s; files written %d, opened %d; maps cleared %d; shifts asked %d; "
          "failures told %d; save prompts cancelled %d",
          qPrintable(summary.join(QLatin1Char(' '))), outcomes_.written, outcomes_.opened,
          outcomes_.cleared, outcomes_.shiftsAsked, outcomes_.told, outcomes_.cancelled);
    // A session of some length must have saved, opened and cleared maps, or its
    // checks of those never ran.
    if (count >= 2000) {
        QVERIFY(outcomes_.written > 0);
        QVERIFY(outcomes_.opened > 0);
        QVERIFY(outcomes_.cleared > 0);
        QVERIFY(outcomes_.told > 0);
        QVERIFY(outcomes_.cancelled > 0);
    }
}

QTEST_MAIN(RandomEditingTest)
#include "test_random_editing.moc"
