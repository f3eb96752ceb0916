#include "shell/tool_window.h"

#include <QAction>
#include <QCloseEvent>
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
        placed_ = true;
    }
    setVisible(shown);
    if (shown)
        raise();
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
