#pragma once
// Event<Args...>: a list of handlers raised in subscription order. Subscribe returns a handle
// that unsubscribes when it goes away, so a destroyed listener is never called.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace klonky {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> fn) : unsubscribe(std::move(fn)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::move(other.unsubscribe)) {
        other.unsubscribe = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::move(other.unsubscribe);
            other.unsubscribe = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe) unsubscribe();
        unsubscribe = nullptr;
    }

private:
    std::function<void()> unsubscribe;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        handlers->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = handlers;
        return Subscription([list, entry] {
            entry->live = false;
            if (auto l = list.lock()) std::erase(*l, entry);
        });
    }

    // Handlers added while raising wait for the next raise; removed ones are skipped.
    void Invoke(Args... args) const {
        if (handlers->empty()) return;
        auto snapshot = *handlers;
        for (const auto& entry : snapshot)
            if (entry->live) entry->handler(args...);
    }

    size_t HandlerCount() const { return handlers->size(); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> handlers =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace klonky
