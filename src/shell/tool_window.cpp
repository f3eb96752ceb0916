#include "shell/tool_window.h"

#include "core/view/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>

namespace zeziviv {

ToolWindow::ToolWindow(const QString& name, const QString& title, int below, QWidget* parent)
    : QWidget(parent, Qt::Tool), name_(name), below_(below) {
    setObjectName(name);
    setWindowTitle(title);
    toggle_ = new QAction(this);
    toggle_->setCheckable(true);
    connect(toggle_, &QAction::toggled, this, &ToolWindow::setShown);

    const QByteArray geometry =
        QSettings().value(name_ + QStringLiteral("/geometry")).toByteArray();
    placed_ = !geometry.isEmpty() && restoreGeometry(geometry);
    // Shown again, if it was, when the main window first appears.
    if (parent != nullptr)
        parent->installEventFilter(this);
}

ToolWindow::~ToolWindow() {
    if (isVisible())
        saveGeometry();
}

void ToolWindow::setShown(bool shown) {
    QSettings().setValue(name_ + QStringLiteral("/shown"), shown);
    if (shown && !placed_ && parentWidget() != nullptr) {
        const QRect main = parentWidget()->frameGeometry();
        move(main.topRight() + QPoint(8, below_));
    }
    setVisible(shown);
    if (shown) {
        keepOnScreen();
        raise();
    }
}

// Wholly on the main window's screen: beside the main window the first time, on
// the left when the right has no room; a remembered place moved inside the
// screen's free area. Run once shown, when the frame's size is known.
void ToolWindow::keepOnScreen() {
    if (parentWidget() == nullptr)
        return;
    const auto rect = [](const QRect& r) { return PixelRect{r.x(), r.y(), r.width(), r.height()}; };
    const QRect frame = frameGeometry();
    const PixelRect available = rect(parentWidget()->screen()->availableGeometry());
    const PixelRect at = placed_ ? keepInside(rect(frame), available)
                                 : placeBeside(rect(parentWidget()->frameGeometry()), frame.width(),
                                               frame.height(), below_, 8, available);
    placed_ = true;
    // Moved by the frame's offset, whatever the frame's size; a window already
    // where it should be stays.
    if (QPoint(at.x, at.y) != frame.topLeft())
        move(pos() + QPoint(at.x, at.y) - frame.topLeft());
}

void ToolWindow::saveGeometry() const {
    QSettings().setValue(name_ + QStringLiteral("/geometry"), QWidget::saveGeometry());
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    // Closed on its own (its title bar): the menu command follows, and the window
    // stays closed next time. When the program ends, the main window is closed
    // first, and the window is closed with it but stays shown for the next run.
    if (parentWidget() == nullptr || parentWidget()->isVisible())
        toggle_->setChecked(false);
    event->accept();
}

void ToolWindow::hideEvent(QHideEvent* event) {
    saveGeometry();
    QWidget::hideEvent(event);
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Show) {
        parentWidget()->removeEventFilter(this);
        if (QSettings().value(name_ + QStringLiteral("/shown"), false).toBool())
            toggle_->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zeziviv
