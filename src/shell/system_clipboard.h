#pragma once

// The desktop's clipboard for blocks of cells. Its text is read only when asked
// for (by Paste); whether it offers text at all is looked up once per change,
// from its formats.

#include "core/session/block_clipboard.h"

#include <QObject>

namespace zeziviv {

class SystemClipboard final : public QObject, public ClipboardText {
    Q_OBJECT

public:
    explicit SystemClipboard(QObject* parent = nullptr);

    std::string text() override;
    void setText(const std::string& text) override;
    // How often the clipboard's text has been read.
    int textReads() const { return textReads_; }

signals:
    // The clipboard changed; `offersText` says whether it holds text.
    void changed(bool offersText);

private:
    int textReads_ = 0;
};

} // namespace zeziviv
