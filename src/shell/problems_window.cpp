/*
 * Lists what checkEditedMap finds in the edited document, one row per problem in the order the
 * check returns them, and keeps problems_ in step with the rows so that a row's index picks its
 * problem. recheck rebuilds both the list and the title, and runs at construction, on each show,
 * and on each map change while the window is visible. onActivated turns an activated row back into
 * a request for that problem's cell.
 */
#include "shell/problems_window.h"

#include "core/view/overview.h"

#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace zeziviv {

// A cell (3, 7) holding the warning "x" gives "3, 7: warning: x"; a problem with no cell gives
// only its text, with the prefix if it is a warning.
QString problemRow(const MapProblem& problem) {
    const QString what =
        QString::fromStdString(problem.isWarning() ? "warning: " + problem.what : problem.what);
    if (!problem.cell)
        return what;
    return QStringLiteral("%1, %2: %3").arg(problem.cell->x).arg(problem.cell->y).arg(what);
}

ProblemsWindow::ProblemsWindow(const EditorState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("problems"));
    setWindowTitle(QStringLiteral("Problems"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("problemList"));
    list_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    resize(kOverviewPixels, 200);
    connect(list_, &QListWidget::itemActivated, this, &ProblemsWindow::onActivated);
    recheck();
}

// The changed area is not used, because the whole map is checked again; while hidden nothing is
// checked, and showEvent catches up.
void ProblemsWindow::mapChanged(const ChangedArea&) {
    if (isVisible())
        recheck();
}

void ProblemsWindow::showEvent(QShowEvent* event) {
    recheck();
    QWidget::showEvent(event);
}

void ProblemsWindow::recheck() {
    std::vector<MapProblem> found = checkEditedMap(state_.document());
    // The count test matters on the first call: problems_ and a clean map's result are then both
    // empty, and without the test the "No problems" row would never be added.
    if (found == problems_ && list_->count() > 0)
        return; // the same rows: keep the list, its selection and its scrolling
    problems_ = std::move(found);
    setWindowTitle(
        QStringLiteral("Problems: %1").arg(QString::fromStdString(problemCountText(problems_))));
    list_->clear();
    if (problems_.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No problems"), list_);
        // With no flags the row cannot be selected; if it is activated anyway, onActivated finds
        // no problem at row 0 and does nothing.
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const MapProblem& problem : problems_) {
        auto* row = new QListWidgetItem(problem.isWarning() ? warningIcon : errorIcon,
                                        problemRow(problem), list_);
        row->setToolTip(problem.isWarning() ? QStringLiteral("Warning: a likely mistake")
                                            : QStringLiteral("Error"));
    }
}

void ProblemsWindow::onActivated(QListWidgetItem* item) {
    const int row = list_->row(item);
    // Rows were added in problems_ order, so row i is problems_[i]; this bound also rejects the
    // "No problems" row.
    if (row < 0 || static_cast<std::size_t>(row) >= problems_.size())
        return;
    const MapProblem& problem = problems_[static_cast<std::size_t>(row)];
    if (problem.cell)
        emit cellActivated(problem.cell->x, problem.cell->y);
}

} // namespace zeziviv
