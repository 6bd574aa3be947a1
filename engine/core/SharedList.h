#pragma once
// A list that copies share until one of the copies changes it (then that copy takes its own).
// Content that every instance carries unchanged, like a move's effects and sounds, costs one
// pointer per copy instead of a copy of every element.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace klonky {

template <typename T>
class SharedList {
  public:
    SharedList() = default;
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
    SharedList(std::vector<T> items) {  // NOLINT: a vector is the list it holds
        if (!items.empty()) shared = std::make_shared<std::vector<T>>(std::move(items));
    }

    const std::vector<T>& Items() const { return shared ? *shared : Empty(); }
    operator const std::vector<T>&() const { return Items(); }  // NOLINT

    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }
    size_t size() const { return Items().size(); }
    bool empty() const { return !shared || shared->empty(); }
    const T& operator[](size_t i) const { return Items()[i]; }
    const T& front() const { return Items().front(); }
    const T& back() const { return Items().back(); }

    void push_back(T item) { Own().push_back(std::move(item)); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return Own().emplace_back(std::forward<Args>(args)...);
    }
    void clear() { shared.reset(); }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.Items() == b.Items();
    }

  private:
    static const std::vector<T>& Empty() {
        static const std::vector<T> none;
        return none;
    }
    // The list to change: this copy's own, made from the shared one if others hold it.
    std::vector<T>& Own() {
        if (!shared)
            shared = std::make_shared<std::vector<T>>();
        else if (shared.use_count() > 1)
            shared = std::make_shared<std::vector<T>>(*shared);
        return *shared;
    }

    std::shared_ptr<std::vector<T>> shared;
};

}  // namespace klonky
