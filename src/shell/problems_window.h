#pragma once

// The Problems list (in a dock of the main window): what the map check finds in the cells of the
// map being edited, one row each ("x, y: what"), errors first, then the warnings
// ("x, y: warning: what"), each with the icon of its kind; checked again after
// every change. The title counts them ("Problems: 2 errors, 3 warnings").
// "No problems" when it finds nothing. Activating a row (double click, Enter)
// asks for its cell to be shown. While hidden it checks nothing, and checks the
// map when it is next shown.
//
// The header's problems (a campaign or mission of 0) are left to the save, which
// asks for the numbers; the list holds the problems a user can go to.

#include "core/checking/map_check.h"
#include "core/editing/changed_area.h"
#include "core/session/editor_state.h"

#include <QWidget>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace zeziviv {

class ProblemsWindow : public QWidget {
    Q_OBJECT

public:
    ProblemsWindow(const EditorState& state, QWidget* parent = nullptr);

    const std::vector<MapProblem>& problems() const { return problems_; }
    QListWidget* list() const { return list_; }

public slots:
    void mapChanged(const zeziviv::ChangedArea& area);

protected:
    void showEvent(QShowEvent* event) override;

signals:
    void cellActivated(int x, int y);

private:
    void recheck();
    void onActivated(QListWidgetItem* item);

    const EditorState& state_;
    QListWidget* list_ = nullptr;
    std::vector<MapProblem> problems_;
};

// The row of a problem: "x, y: what", a warning's "x, y: warning: what".
QString problemRow(const MapProblem& problem);

} // namespace zeziviv
