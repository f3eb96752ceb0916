#pragma once

// The look of the whole application, set on QApplication so that every window,
// dock, dialog and menu made at any time takes it: Qt's Fusion style with a dark
// palette that matches the black map and side panel (the default), or the
// system's own style and palette. View, Theme chooses; the settings keep it.

#include <QColor>
#include <QPalette>

class QMenu;

namespace zeziviv {

enum class Theme { Dark, System };

// The colours of the dark theme that no palette role holds: drawn by the theme's
// style over Fusion's own drawing.
namespace dark {
// A scroll bar's track, and its thumb at rest and under the pointer or pressed.
inline constexpr QRgb kScrollTrack = 0xff0f1114;
inline constexpr QRgb kScrollThumb = 0xff8a939e;
inline constexpr QRgb kScrollThumbActive = 0xffaab3be;
// The frame of the control that has the keyboard's focus, and the highlight
// colour that Fusion's outlines of a focused control are drawn from: Fusion
// draws them a quarter darker than the highlight it is given.
QColor focusFrame();
QColor focusOutline();
} // namespace dark

// The palette of the dark theme: light text on near-black, the selection in a
// deep blue with white text, disabled text dimmer but still readable.
QPalette darkPalette();

// The theme the settings keep, Dark when none is kept.
Theme savedTheme();

// Makes `theme` the application's style and palette. System puts back the
// style and palette the application started with.
void applyTheme(Theme theme);
// Applies `theme` and keeps it in the settings.
void chooseTheme(Theme theme);

// The View menu's Theme submenu, Dark and System, with the kept theme checked;
// choosing one applies and keeps it.
QMenu* addThemeMenu(QMenu* view);

} // namespace zeziviv
