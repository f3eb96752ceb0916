#pragma once

// Told of something that happened, as many listeners as connect. A listener
// connects a function and keeps the Connection it gets back to disconnect it
// (a ScopedConnection does so when it ends). A copy of a signal (a copy of the
// editor's state, a test's expected outcome, say) starts with no listeners.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zeziviv {

class Connection {
public:
    Connection() = default;
    // Stops the function from being told again; nothing once done, or when the
    // signal is gone.
    void disconnect() {
        if (drop_)
            std::exchange(drop_, nullptr)();
    }
    bool connected() const { return drop_ != nullptr; }

private:
    template <typename... Args>
    friend class Signal;
    explicit Connection(std::function<void()> drop) : drop_(std::move(drop)) {}

    std::function<void()> drop_;
};

// A connection that disconnects when it ends.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
    ScopedConnection(ScopedConnection&& other) noexcept
        : connection_(std::exchange(other.connection_, Connection{})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.disconnect();
            connection_ = std::exchange(other.connection_, Connection{});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.disconnect(); }

    void disconnect() { connection_.disconnect(); }
    bool connected() const { return connection_.connected(); }

private:
    Connection connection_;
};

template <typename... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() = default;

    // `function` is told from now on, after the functions connected before it.
    Connection connect(Function function) {
        const std::uint64_t id = slots_->next++;
        slots_->list.push_back({id, std::move(function)});
        return Connection([weak = std::weak_ptr<Slots>(slots_), id] {
            if (const std::shared_ptr<Slots> owner = weak.lock())
                std::erase_if(owner->list, [id](const Slot& slot) { return slot.id == id; });
        });
    }

    // Tells every function connected, in the order they connected. A function
    // may connect or disconnect others meanwhile: one disconnected is not told,
    // one connected is told from the next time on.
    void operator()(Args... args) const {
        if (slots_->list.empty())
            return;
        const std::shared_ptr<Slots> keep = slots_;
        std::vector<std::uint64_t> ids;
        ids.reserve(keep->list.size());
        for (const Slot& slot : keep->list)
            ids.push_back(slot.id);
        for (const std::uint64_t id : ids) {
            const auto found = std::find_if(keep->list.begin(), keep->list.end(),
                                            [id](const Slot& slot) { return slot.id == id; });
            if (found != keep->list.end()) {
                const Function function = found->function; // may disconnect itself
                function(args...);
            }
        }
    }

    std::size_t listeners() const { return slots_->list.size(); }

private:
    struct Slot {
        std::uint64_t id;
        Function function;
    };
    struct Slots {
        std::vector<Slot> list;
        std::uint64_t next = 0;
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

} // namespace zeziviv
