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
    // What a subscription switches off when it goes: the event's record of its handler.
    class Link {
      public:
        virtual void Unsubscribe() = 0;

      protected:
        ~Link() = default;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Link> handler) : link(std::move(handler)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link = std::move(other.link);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (!link) return;
        std::shared_ptr<Link> gone = std::move(link);
        gone->Unsubscribe();
    }

  private:
    std::shared_ptr<Link> link;
};

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!state) state = std::make_shared<State>();
        auto entry = std::make_shared<Entry>(std::move(handler), state);
        state->entries.push_back(entry);
        return Subscription(std::move(entry));
    }

    // Handlers added while raising wait for the next raise; removed ones are skipped. Raising
    // allocates nothing: removals during a raise are swept once it is over.
    void Invoke(Args... args) const {
        if (!state) return;
        std::shared_ptr<State> keep = state;  // a handler may destroy the event itself
        ++keep->raising;
        const size_t count = keep->entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *keep->entries[i];
            if (entry.live) entry.handler(args...);
        }
        --keep->raising;
        keep->Compact();
    }

    size_t HandlerCount() const {
        size_t live = 0;
        if (!state) return live;
        for (const auto& entry : state->entries) live += entry->live ? 1 : 0;
        return live;
    }

  private:
    struct State;
    // One allocation per subscription: the handler and what its subscription switches off.
    struct Entry final : Subscription::Link {
        Entry(Handler h, const std::shared_ptr<State>& s) : handler(std::move(h)), state(s) {}
        Handler handler;
        bool live = true;
        std::weak_ptr<State> state;  // the event may go first
        void Unsubscribe() override {
            live = false;
            if (auto s = state.lock()) s->Compact();
        }
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int raising = 0;
        void Compact() {
            if (raising == 0) std::erase_if(entries, [](const auto& e) { return !e->live; });
        }
    };
    // Made by the first subscription: most events of most objects are never listened to.
    std::shared_ptr<State> state;
};

}  // namespace klonky
