#include "shell/problems_window.h"

#include "core/view/overview.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace zeziviv {

QString problemRow(const MapProblem& problem) {
    const QString what = QString::fromStdString(problem.what);
    if (!problem.cell)
        return what;
    return QStringLiteral("%1, %2: %3").arg(problem.cell->x).arg(problem.cell->y).arg(what);
}

ProblemsWindow::ProblemsWindow(const EditorState& state, QWidget* parent)
    // Below the overview, when both are shown for the first time.
    : ToolWindow(QStringLiteral("problems"), QStringLiteral("Problems"), kOverviewPixels + 40,
                 parent),
      state_(state) {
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

void ProblemsWindow::mapChanged(const ChangedArea&) {
    if (isVisible())
        recheck();
}

void ProblemsWindow::showEvent(QShowEvent* event) {
    recheck();
    ToolWindow::showEvent(event);
}

void ProblemsWindow::recheck() {
    std::vector<MapProblem> found;
    checkCells(state_.document(), found);
    if (found == problems_ && list_->count() > 0)
        return; // the same rows: keep the list, its selection and its scrolling
    problems_ = std::move(found);
    list_->clear();
    if (problems_.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No problems"), list_);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(problems_.size()));
    for (const MapProblem& problem : problems_)
        rows << problemRow(problem);
    list_->addItems(rows);
}

void ProblemsWindow::onActivated(QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row < 0 || static_cast<std::size_t>(row) >= problems_.size())
        return;
    const MapProblem& problem = problems_[static_cast<std::size_t>(row)];
    if (problem.cell)
        emit cellActivated(problem.cell->x, problem.cell->y);
}

} // namespace zeziviv
