#pragma once

// The editor's main window for a window test: built from the pictures of a
// program folder, shown, and exposed; nothing when the pictures do not load or
// the window never shows.

#include "platform/picture_set.h"
#include "shell/main_window.h"

#include <QString>
#include <QTest>
#include <memory>
#include <utility>
#include <variant>

namespace zeziviv::testing {

inline std::unique_ptr<Zeziviv> shownEditor(const QString& programFolder) {
    auto loaded = PictureSet::load(programFolder);
    if (!std::holds_alternative<PictureSet>(loaded))
        return nullptr;
    auto window = std::make_unique<Zeziviv>(std::move(std::get<PictureSet>(loaded)));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace zeziviv::testing
