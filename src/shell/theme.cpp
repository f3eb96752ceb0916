/*
 * Sets the application's look. `savedTheme` reads the kept choice from QSettings, `applyTheme`
 * installs a ThemeStyle proxy (over Fusion for Dark, over the captured system style otherwise)
 * with the matching palette, and `chooseTheme` applies and then stores it. `systemLook` takes its
 * snapshot on its first call; `applyTheme` calls it before setting anything, so the first theme
 * applied captures the look that was in place before it. `addThemeMenu` builds an exclusive
 * Dark/System pair of actions that end in `chooseTheme`.
 */
#include "shell/theme.h"

#include "shell/window_look.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOption>

namespace zeziviv {

namespace {

// Holds "dark" or "system"; `savedTheme` treats any other value, or none, as Dark.
const QString kThemeKey = QStringLiteral("view/theme");

// The style and palette the application had before any theme was applied: what
// the System theme puts back.
struct SystemLook {
    QString style;
    QPalette palette;
};

const SystemLook& systemLook() {
    // A function-local static is built once, on the first call; later calls return that same
    // snapshot even after a theme has changed the application's style and palette.
    static const SystemLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

// An option of type T as given, with the highlight that Fusion draws a focused
// control's outline from replaced by the focus colour.
template <typename T>
T withFocusHighlight(const QStyleOption* option) {
    // The option is dereferenced without a check, so every caller makes sure the cast succeeds
    // before calling. The copy leaves the caller's option as it was.
    T copy = *qstyleoption_cast<const T*>(option);
    // The Disabled group keeps its own highlight: a disabled control never has the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        copy.palette.setColor(group, QPalette::Highlight, dark::focusFrame());
    return copy;
}

// The application's style: the base style with every palette row highlighted
// across its whole width, and for the dark theme scroll bars and focus frames in
// colours that stand out from the dark ground.
class ThemeStyle : public QProxyStyle {
public:
    // `base` is a style key, "Fusion" or the system style's name, from which QProxyStyle creates
    // the style it wraps. `dark` turns on the custom drawing below; a non-dark ThemeStyle changes
    // only the style hint.
    ThemeStyle(const QString& base, bool dark) : QProxyStyle(base), dark_(dark) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // The selection covers the branch area too, so a row is highlighted from
        // its left edge.
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // In the dark theme the base style never draws the focus rectangle: the return covers both
        // cases, and only a focus that arrived from the keyboard gets a frame.
        if (dark_ && element == PE_FrameFocusRect) {
            if (option->state & State_KeyboardFocusChange) {
                // The save and restore keep this pen and brush from leaking into whatever is
                // painted next.
                painter->save();
                painter->setPen(dark::focusFrame());
                painter->setBrush(Qt::NoBrush);
                // The 1-pixel pen draws a rect one pixel wider and higher than given, so it is
                // shrunk by one to stay inside the option's rect.
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return;
        }
        // When a cast fails, the control falls through to the base drawing with its option
        // unchanged.
        if (dark_ && (option->state & State_HasFocus)) {
            if (element == PE_FrameLineEdit &&
                qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                const auto focused = withFocusHighlight<QStyleOptionFrame>(option);
                QProxyStyle::drawPrimitive(element, &focused, painter, widget);
                return;
            }
            if ((element == PE_PanelButtonCommand || element == PE_IndicatorCheckBox ||
                 element == PE_IndicatorRadioButton) &&
                qstyleoption_cast<const QStyleOptionButton*>(option)) {
                const auto focused = withFocusHighlight<QStyleOptionButton>(option);
                QProxyStyle::drawPrimitive(element, &focused, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (dark_ && control == CC_ScrollBar) {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                drawScrollBar(*bar, painter, widget);
                return;
            }
        }
        if (dark_ && (option->state & State_HasFocus)) {
            if (control == CC_ComboBox && qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                const auto focused = withFocusHighlight<QStyleOptionComboBox>(option);
                QProxyStyle::drawComplexControl(control, &focused, painter, widget);
                return;
            }
            if (control == CC_SpinBox && qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
                const auto focused = withFocusHighlight<QStyleOptionSpinBox>(option);
                QProxyStyle::drawComplexControl(control, &focused, painter, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // A flat dark track with a light thumb lit from the top left, as the tiles
    // are; the arrow buttons are the base style's.
    void drawScrollBar(const QStyleOptionSlider& bar, QPainter* painter,
                       const QWidget* widget) const {
        // The track is filled first. The base style is then limited to the two arrow buttons, so
        // it paints neither its groove nor its slider over the track.
        painter->fillRect(bar.rect, QColor(dark::kScrollTrack));
        QStyleOptionSlider arrows = bar;
        arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &arrows, painter, widget);
        // No thumb when the slider was not asked for or the range is empty: a minimum equal to the
        // maximum means there is nothing to scroll.
        if (!(bar.subControls & SC_ScrollBarSlider) || bar.minimum == bar.maximum)
            return;
        // Inset one pixel on each side, so the track shows around the thumb.
        const QRect thumb =
            subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
        // Pointing at an arrow button does not light the thumb: the thumb itself has to be the
        // active sub-control.
        const bool active = (bar.activeSubControls & SC_ScrollBarSlider) &&
                            (bar.state & (State_MouseOver | State_Sunken));
        const QColor face(active ? dark::kScrollThumbActive : dark::kScrollThumb);
        painter->fillRect(thumb, face);
        // Top and left edges are 25% lighter, bottom and right edges darker. The right edge starts
        // one pixel down so the top-right corner keeps the light line.
        painter->fillRect(QRect(thumb.left(), thumb.top(), thumb.width(), 1), face.lighter(125));
        painter->fillRect(QRect(thumb.left(), thumb.top(), 1, thumb.height()), face.lighter(125));
        painter->fillRect(QRect(thumb.left(), thumb.bottom(), thumb.width(), 1), face.darker(140));
        painter->fillRect(QRect(thumb.right(), thumb.top() + 1, 1, thumb.height() - 1),
                          face.darker(140));
    }

    // Fixed at construction; each `applyTheme` installs a new ThemeStyle instead of switching this
    // one.
    bool dark_;
};

} // namespace

namespace dark {

QColor focusFrame() {
    // The same colour as the tile grid's keyboard cell cursor, so both focus marks match.
    return keyboardFocusColour();
}

QColor focusOutline() {
    return focusFrame().darker(125);
}

} // namespace dark

// Every role is first set for all colour groups; only then are the Disabled overrides applied. In
// the reverse order the `all` calls would overwrite them.
QPalette darkPalette() {
    const QColor text(0xe8, 0xea, 0xed);
    const QColor dimText(0x9a, 0xa2, 0xad);
    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor& colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    all(QPalette::Window, QColor(0x20, 0x23, 0x29));
    all(QPalette::WindowText, text);
    all(QPalette::Base, QColor(0x14, 0x16, 0x19));
    all(QPalette::AlternateBase, QColor(0x1c, 0x1f, 0x23));
    all(QPalette::Text, text);
    all(QPalette::Button, QColor(0x2d, 0x31, 0x38));
    all(QPalette::ButtonText, text);
    all(QPalette::BrightText, QColor(0xff, 0x7a, 0x7a));
    all(QPalette::Highlight, QColor(0x2d, 0x5c, 0x9a));
    all(QPalette::HighlightedText, Qt::white);
    all(QPalette::ToolTipBase, QColor(0x2d, 0x31, 0x38));
    all(QPalette::ToolTipText, text);
    all(QPalette::PlaceholderText, dimText);
    all(QPalette::Link, QColor(0x7a, 0xb8, 0xff));
    all(QPalette::LinkVisited, QColor(0xc8, 0xa2, 0xff));
    all(QPalette::Light, QColor(0x45, 0x4a, 0x53));
    all(QPalette::Midlight, QColor(0x38, 0x3c, 0x44));
    all(QPalette::Mid, QColor(0x25, 0x28, 0x2e));
    all(QPalette::Dark, QColor(0x12, 0x14, 0x17));
    all(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x3a, 0x3f, 0x47));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, text);
    return palette;
}

// A default QSettings, so the application's organisation and name decide where the value is read.
Theme savedTheme() {
    return QSettings().value(kThemeKey).toString() == QLatin1String("system") ? Theme::System
                                                                              : Theme::Dark;
}

void applyTheme(Theme theme) {
    const SystemLook& system = systemLook();
    const bool dark = theme == Theme::Dark;
    // QApplication takes ownership of the new style and deletes the one it replaces.
    QApplication::setStyle(new ThemeStyle(dark ? QStringLiteral("Fusion") : system.style, dark));
    // Set after the style, because switching the application style puts the palette back to its
    // defaults.
    QApplication::setPalette(dark ? darkPalette() : system.palette);
}

void chooseTheme(Theme theme) {
    applyTheme(theme);
    // The theme is applied before it is saved; the stored value is either "dark" or "system".
    QSettings().setValue(kThemeKey,
                         theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("system"));
}

QMenu* addThemeMenu(QMenu* view) {
    QMenu* menu = view->addMenu(QStringLiteral("&Theme"));
    menu->setObjectName(QStringLiteral("mnuTheme"));
    // A QActionGroup is exclusive by default, so checking one theme unchecks the other. The group
    // is a child of the menu and is deleted with it.
    auto* group = new QActionGroup(menu);
    // The check marks follow the stored setting, not whatever style happens to be applied right
    // now.
    const Theme kept = savedTheme();
    struct Row {
        Theme theme;
        const char* name;
        const char* caption;
    };
    // Each row holds the theme, the action's object name and its caption; the & marks the mnemonic
    // key.
    static constexpr Row kRows[] = {{Theme::Dark, "mnuThemeDark", "&Dark"},
                                    {Theme::System, "mnuThemeSystem", "&System"}};
    for (const Row& row : kRows) {
        QAction* action = menu->addAction(QString::fromLatin1(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        action->setChecked(row.theme == kept);
        group->addAction(action);
        const Theme theme = row.theme;
        // The menu is the connection's context, so the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [theme] { chooseTheme(theme); });
    }
    return menu;
}

} // namespace zeziviv
