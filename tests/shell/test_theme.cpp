// The application's theme: every text of the dark theme readable against its
// ground, the parts one must see to work the controls (a scroll bar's thumb, the
// keyboard's focus, the palette's chosen node) standing out from theirs, all
// measured from the theme's colours; and the theme chosen kept from one run to
// the next.

#include "core/view/contrast.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/palette_delegate.h"
#include "shell/theme.h"
#include "shell/window_look.h"
#include "shown_editor.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

// Lets the Theme enum travel through QTest's data table, since addColumn<Theme> and QFETCH(Theme,
// ...) both need it as a registered metatype.
Q_DECLARE_METATYPE(zeziviv::Theme)

namespace {

// Keeps the red, green and blue channels and drops alpha, because contrastRatio works on Rgb. Each
// QColor channel lies in 0 to 255, so the casts to std::uint8_t lose nothing.
Rgb rgbOf(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private:
    // One picture folder for the whole test case; each editor made by shownEditor opens its path.
    PictureFolder folder_;
    // The application's palette before any editor is shown. themeChoiceSurvivesARestart takes it
    // as what the System theme shows.
    QPalette startingPalette_;

private slots:
    void initTestCase() {
        // Test mode goes on before the first QSettings is made, so the clearing here and every
        // theme kept land in the test's own settings. The first run then finds no theme kept.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        // Read here, before any window exists, so the dark theme cannot have been applied to it
        // yet.
        startingPalette_ = QApplication::palette();
    }
    // Clears after each row, so a theme kept by one row does not become the starting theme of the
    // next row, which expects Dark.
    void cleanup() { QSettings().clear(); }

    // Text at 4.5:1 at least against what it stands on, the rest at 3:1, as the
    // accessibility guidelines (WCAG 2.1, level AA) ask.
    void darkThemeColoursContrast_data() {
        QTest::addColumn<QColor>("front");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<double>("least");
        // Measured from darkPalette() itself rather than the application's palette, so the rows
        // hold whichever theme is current.
        const QPalette p = darkPalette();
        // The group defaults to Active; the rows for an inactive window and for disabled controls
        // pass their group.
        const auto c = [&p](QPalette::ColorRole role,
                            QPalette::ColorGroup group = QPalette::Active) {
            return p.color(group, role);
        };
        using P = QPalette;
        // Fusion fills a menu with the base colour made a little lighter.
        const QColor menu = c(P::Base).lighter(108);
        const QColor black(panel::kBackground);

        QTest::newRow("menu bar, tool bar and status bar text")
            << c(P::WindowText) << c(P::Window) << 4.5;
        QTest::newRow("palette and list text") << c(P::Text) << c(P::Base) << 4.5;
        QTest::newRow("text on alternate rows") << c(P::Text) << c(P::AlternateBase) << 4.5;
        QTest::newRow("menu text") << c(P::Text) << menu << 4.5;
        QTest::newRow("button text") << c(P::ButtonText) << c(P::Button) << 4.5;
        QTest::newRow("selected text") << c(P::HighlightedText) << c(P::Highlight) << 4.5;
        QTest::newRow("selected text, window inactive")
            << c(P::HighlightedText, P::Inactive) << c(P::Highlight, P::Inactive) << 4.5;
        QTest::newRow("tooltip text") << c(P::ToolTipText) << c(P::ToolTipBase) << 4.5;
        QTest::newRow("placeholder text") << c(P::PlaceholderText) << c(P::Base) << 4.5;
        QTest::newRow("link") << c(P::Link) << c(P::Base) << 4.5;
        QTest::newRow("visited link") << c(P::LinkVisited) << c(P::Base) << 4.5;
        QTest::newRow("disabled window text")
            << c(P::WindowText, P::Disabled) << c(P::Window, P::Disabled) << 4.5;
        QTest::newRow("disabled text") << c(P::Text, P::Disabled) << c(P::Base, P::Disabled) << 4.5;
        QTest::newRow("disabled menu text") << c(P::Text, P::Disabled) << menu << 4.5;
        QTest::newRow("disabled button text")
            << c(P::ButtonText, P::Disabled) << c(P::Button, P::Disabled) << 4.5;
        QTest::newRow("Shift map caption and Erase on the black panel")
            << QColor(panel::kText) << black << 4.5;
        QTest::newRow("Erase under the pointer")
            << QColor(panel::kText) << QColor(panel::kHover) << 4.5;
        QTest::newRow("Erase pressed") << QColor(panel::kText) << QColor(panel::kChecked) << 4.5;

        // A thumb, idle or active, is not text, so it needs only 3:1 against the track it moves
        // on.
        QTest::newRow("scroll bar thumb on its track")
            << QColor(dark::kScrollThumb) << QColor(dark::kScrollTrack) << 3.0;
        QTest::newRow("scroll bar thumb held or under the pointer")
            << QColor(dark::kScrollThumbActive) << QColor(dark::kScrollTrack) << 3.0;
        // The focus frame is checked on every ground it can be drawn over, including a selected
        // row and the black panel.
        QTest::newRow("focus frame on a window") << dark::focusFrame() << c(P::Window) << 3.0;
        QTest::newRow("focus frame on a list") << dark::focusFrame() << c(P::Base) << 3.0;
        QTest::newRow("focus frame on a button") << dark::focusFrame() << c(P::Button) << 3.0;
        QTest::newRow("focus frame on a selected row")
            << dark::focusFrame() << c(P::Highlight) << 3.0;
        QTest::newRow("focus frame on the black panel") << dark::focusFrame() << black << 3.0;
        QTest::newRow("focused field's outline on its field")
            << dark::focusOutline() << c(P::Base) << 3.0;
        QTest::newRow("focused field's outline on a window")
            << dark::focusOutline() << c(P::Window) << 3.0;
        QTest::newRow("focused button's outline") << dark::focusOutline() << c(P::Button) << 3.0;
        QTest::newRow("chosen node's frame on its selected row")
            << PaletteDelegate::chosenFrameColour() << c(P::Highlight) << 3.0;
        QTest::newRow("chosen node's frame on the palette")
            << PaletteDelegate::chosenFrameColour() << c(P::Base) << 3.0;
    }
    void darkThemeColoursContrast() {
        QFETCH(QColor, front);
        QFETCH(QColor, back);
        QFETCH(double, least);
        // The failure message gives both colours by name and the ratio with two decimals, so a
        // failing row shows how far short it falls.
        const double ratio = contrastRatio(rgbOf(front), rgbOf(back));
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1 on %2: %3")
                                                .arg(front.name(), back.name())
                                                .arg(ratio, 0, 'f', 2)));
    }

    // The theme chosen in the View menu is the one the next run starts with.
    void themeChoiceSurvivesARestart_data() {
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<QString>("action");
        // The second column is the object name of the View menu action that picks the theme.
        QTest::newRow("System") << Theme::System << "mnuThemeSystem";
        QTest::newRow("Dark") << Theme::Dark << "mnuThemeDark";
    }
    void themeChoiceSurvivesARestart() {
        QFETCH(Theme, theme);
        QFETCH(QString, action);
        // The palette the application should show for a theme: darkPalette() for Dark, the palette
        // from before start-up for System.
        const auto shownPalette = [this](Theme shown) {
            return shown == Theme::Dark ? darkPalette() : startingPalette_;
        };
        auto window = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window);
        // Dark the first time, when no theme is kept.
        QVERIFY(window->findChild<QAction*>("mnuThemeDark")->isChecked());
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 darkPalette().color(QPalette::Window));
        // The other theme first, then the one of the row, so that the choice shows.
        const QString other = theme == Theme::Dark ? "mnuThemeSystem" : "mnuThemeDark";
        // The Dark row already starts Dark. Switching away first makes the last trigger a real
        // change that has to be kept.
        window->findChild<QAction*>(other)->trigger();
        window->findChild<QAction*>(action)->trigger();
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 shownPalette(theme).color(QPalette::Window));
        // Destroys the window as a run ends. The settings stay, because cleanup clears them only
        // after this row.
        window.reset();

        window = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window);
        QVERIFY(window->findChild<QAction*>(action)->isChecked());
        // Only the kept choice is checked. The two actions behave as one choice, not two
        // independent toggles.
        QVERIFY(!window->findChild<QAction*>(other)->isChecked());
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 shownPalette(theme).color(QPalette::Window));
        // Text is compared as well as Window, so more than one role of the palette has to come
        // back.
        QCOMPARE(QApplication::palette().color(QPalette::Text),
                 shownPalette(theme).color(QPalette::Text));
    }
};

// Creates the application object that the windows and palettes need, then runs each slot. The moc
// include is required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTheme)
#include "test_theme.moc"
