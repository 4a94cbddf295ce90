#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace kestrovane {

// Disconnects its slot when destroyed; move-only.
class SignalConnection {
public:
    SignalConnection() = default;
    explicit SignalConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    SignalConnection(SignalConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() { disconnect(); }

    void disconnect() {
        if (disconnect_) {
            std::exchange(disconnect_, {})();
        }
    }

private:
    std::function<void()> disconnect_;
};

// Observers of a main-thread object. Slots connected while the signal is being
// emitted first hear the next emission; slots disconnected meanwhile hear no more.
template <typename... Args> class Signal {
public:
    using Slot = std::function<void(const Args&...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] SignalConnection connect(Slot slot) {
        const auto id = nextId_++;
        slots_->emplace(id, std::make_shared<const Slot>(std::move(slot)));
        return SignalConnection([weak = std::weak_ptr<Slots>(slots_), id] {
            if (auto slots = weak.lock()) {
                slots->erase(id);
            }
        });
    }

    void emit(const Args&... args) const {
        // Walks by id rather than by iterator and holds the running slot, so a
        // slot may disconnect itself or any other while it runs.
        const auto end = nextId_;
        for (auto next = slots_->begin(); next != slots_->end() && next->first < end;) {
            const auto [id, slot] = *next;
            (*slot)(args...);
            next = slots_->upper_bound(id);
        }
    }

    [[nodiscard]] bool hasSlots() const { return !slots_->empty(); }

private:
    using Slots = std::map<std::uint64_t, std::shared_ptr<const Slot>>;
    std::shared_ptr<Slots> slots_;
    std::uint64_t nextId_ = 0;
};

// Stores `value` and notifies only when it differs from what was stored, as the
// sessions' setters do. Returns whether it changed.
template <typename T, typename U, typename Notify> bool setIfChanged(T& stored, U&& value, Notify&& notify) {
    if (stored == value) {
        return false;
    }
    stored = std::forward<U>(value);
    notify();
    return true;
}

// Stores `value` and always notifies: for the few setters whose observers must
// hear every write, changed or not.
template <typename T, typename U, typename Notify> void setAndNotify(T& stored, U&& value, Notify&& notify) {
    stored = std::forward<U>(value);
    notify();
}

} // namespace kestrovane
