#pragma once
// A component's declared fields: what Instantiate copies into a new copy and which of those
// point into the copied tree. A component lists them once, in a static Fields():
//
//     const FieldList<HealthBar>& HealthBar::Fields() {
//         static const FieldList<HealthBar> fields{Field<&HealthBar::typeColors>(),
//                                                  Ref<&HealthBar::nameText>()};
//         return fields;
//     }
//
// Field: a setting, copied by value. Ref: a game object or component pointer (or a vector or
// array of them), copied, then pointed at the copy when it lies inside the copied tree; a
// pointer outside it is kept. Anything not declared (subscriptions, routines, bound monsters)
// starts as the default constructor leaves it. Define Fields() where the pointed-to types are
// complete: the remapping needs to see that they are components.
#include <array>
#include <concepts>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace klonky {

namespace fields {

template <typename T>
struct IsReference
    : std::bool_constant<
          std::is_pointer_v<T> &&
          (std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, Component> ||
           std::same_as<std::remove_cv_t<std::remove_pointer_t<T>>, GameObject>)> {};
template <typename T>
struct IsReference<std::vector<T>> : IsReference<T> {};
template <typename T, size_t N>
struct IsReference<std::array<T, N>> : IsReference<T> {};

inline void Remap(GameObject*& object, const ObjectMap& map) {
    object = map.MapOrKeep(object);
}
inline void Remap(const GameObject*& object, const ObjectMap& map) {
    object = map.MapOrKeep(object);
}
template <typename T>
requires std::derived_from<std::remove_cv_t<T>, Component>
void Remap(T*& component, const ObjectMap& map) {
    component = map.MapComponent(component);
}
template <typename T>
void Remap(std::vector<T>& list, const ObjectMap& map) {
    for (T& item : list) Remap(item, map);
}
template <typename T, size_t N>
void Remap(std::array<T, N>& list, const ObjectMap& map) {
    for (T& item : list) Remap(item, map);
}

template <typename>
struct MemberOf;
template <typename C, typename V>
struct MemberOf<V C::*> {
    using Owner = C;
    using Value = V;
};

}  // namespace fields

// One declared field: how to copy it, and for a reference how to remap it.
struct FieldEntry {
    void (*copy)(Component& to, const Component& from);
    void (*remap)(Component& component, const ObjectMap& map);
};

template <auto MEMBER>
FieldEntry Field() {
    using Member = fields::MemberOf<decltype(MEMBER)>;
    using Owner = typename Member::Owner;
    // A pointer into the tree copied as a plain setting would leave the copy pointing at its
    // template.
    static_assert(!fields::IsReference<typename Member::Value>::value,
                  "a game object or component pointer is declared with Ref");
    return {[](Component& to, const Component& from) {
                static_cast<Owner&>(to).*MEMBER = static_cast<const Owner&>(from).*MEMBER;
            },
            nullptr};
}

template <auto MEMBER>
FieldEntry Ref() {
    using Member = fields::MemberOf<decltype(MEMBER)>;
    using Owner = typename Member::Owner;
    static_assert(fields::IsReference<typename Member::Value>::value,
                  "Ref takes a game object or component pointer, or a vector or array of them");
    return {[](Component& to, const Component& from) {
                static_cast<Owner&>(to).*MEMBER = static_cast<const Owner&>(from).*MEMBER;
            },
            [](Component& component, const ObjectMap& map) {
                fields::Remap(static_cast<Owner&>(component).*MEMBER, map);
            }};
}

// The declared fields of T, its base's first.
template <typename T>
class FieldList {
  public:
    FieldList(std::initializer_list<FieldEntry> entries) { Add(entries); }
    template <typename Base>
    requires std::derived_from<T, Base> FieldList(const FieldList<Base>& base,
                                                  std::initializer_list<FieldEntry> entries)
        : copies(base.copies), remaps(base.remaps) {
        Add(entries);
    }

    void Copy(T& to, const T& from) const {
        for (auto copy : copies) copy(to, from);
    }
    void Remap(T& component, const ObjectMap& map) const {
        for (auto remap : remaps) remap(component, map);
    }

  private:
    template <typename>
    friend class FieldList;
    void Add(std::initializer_list<FieldEntry> entries) {
        for (const FieldEntry& entry : entries) {
            copies.push_back(entry.copy);
            if (entry.remap) remaps.push_back(entry.remap);
        }
    }
    std::vector<void (*)(Component&, const Component&)> copies;
    std::vector<void (*)(Component&, const ObjectMap&)> remaps;
};

}  // namespace klonky
