#pragma once

// The About box: the program's credits and version under its title, OK only.

class QWidget;

namespace zeziviv {

// Shows the box modally over `parent` and returns when it is closed.
void showAboutBox(QWidget* parent);

} // namespace zeziviv
