#pragma once

// Answers a modal dialog from the test: armed right before the call that blocks,
// it offers the active modal widget to `handle` until `handle` returns true. A
// dialog still open at the deadline is rejected, so that a broken test fails
// instead of hanging.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

class ModalPoller {
public:
    explicit ModalPoller(std::function<bool(QWidget*)> handle, int deadlineMs = 5000)
        : handle_(std::move(handle)), deadlineMs_(deadlineMs) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // Whether `handle` took a dialog and the call it answered ended by itself, with
    // no dialog left to reject at the deadline.
    bool answered() const { return answered_ && !timedOut_; }

private:
    // Keeps running after the answer: a dialog that the answer failed to close is
    // rejected at the deadline as well.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock_.elapsed() > deadlineMs_) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                qWarning("a dialog was still open at the deadline: rejected");
                timedOut_ = true;
                dialog->reject();
            } else {
                timer_.stop();
            }
            return;
        }
        if (modal && !answered_ && handle_(modal))
            answered_ = true;
    }

    std::function<bool(QWidget*)> handle_;
    int deadlineMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool answered_ = false;
    bool timedOut_ = false;
};
