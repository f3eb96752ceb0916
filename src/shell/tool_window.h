#pragma once

// A tool window beside the main window, shown and hidden by a checkable menu
// command. Whether it is shown and where it stands are remembered between runs
// (QSettings, under its name): the shown state as the user last chose it, the
// place when it is hidden or the program ends. A window shown for the first time
// stands to the right of the main window, `below` pixels under its top, or to its
// left when the screen has no room on the right; it is always shown wholly inside
// the available area of the main window's screen.

#include <QWidget>

class QAction;

namespace zeziviv {

class ToolWindow : public QWidget {
    Q_OBJECT

public:
    // `name` keys the settings ("overview" gives "overview/shown" and
    // "overview/geometry"); `parent` is the main window.
    ToolWindow(const QString& name, const QString& title, int below, QWidget* parent);
    ~ToolWindow() override;

    // Checked while the window is shown; toggling it shows or hides the window.
    QAction* toggleAction() const { return toggle_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    void keepOnScreen();
    void saveGeometry() const;

    QString name_;
    int below_ = 0;
    QAction* toggle_ = nullptr;
    bool placed_ = false;
};

} // namespace zeziviv
