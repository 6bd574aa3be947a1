#pragma once
// The scene's lists of live components of a kind (cameras, world shapes), kept by the
// components themselves: they join when added to an object and leave when destroyed, so what
// draws every frame finds them without walking the tree.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace klonky {

class ComponentRegistries {
  public:
    template <typename T>
    const std::vector<T*>& Of() const {
        static const std::vector<T*> none;
        size_t index = IndexOf<T>();
        return index < lists.size() && lists[index] ? Typed<T>(index).items : none;
    }
    template <typename T>
    void Add(T& component) {
        size_t index = IndexOf<T>();
        if (index >= lists.size()) lists.resize(index + 1);
        if (!lists[index]) lists[index] = std::make_unique<List<T>>();
        Typed<T>(index).items.push_back(&component);
    }
    template <typename T>
    void Remove(T& component) {
        size_t index = IndexOf<T>();
        if (index >= lists.size() || !lists[index]) return;
        auto& items = Typed<T>(index).items;
        items.erase(std::remove(items.begin(), items.end(), &component), items.end());
    }

  private:
    struct AnyList {
        virtual ~AnyList() = default;
    };
    template <typename T>
    struct List : AnyList {
        std::vector<T*> items;
    };
    static size_t NextIndex() {
        static size_t next = 0;
        return next++;
    }
    // One slot per kind, numbered the first time the kind is asked for.
    template <typename T>
    static size_t IndexOf() {
        static const size_t index = NextIndex();
        return index;
    }
    template <typename T>
    List<T>& Typed(size_t index) const {
        return static_cast<List<T>&>(*lists[index]);
    }

    std::vector<std::unique_ptr<AnyList>> lists;
};

}  // namespace klonky
