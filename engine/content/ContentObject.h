#pragma once
// One JSON object of a content file, read field by field. It remembers the file and the entry
// it came from, so every problem it finds is a ContentError naming file, entry and field.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Content.h"

namespace klonky {

class ContentObject {
  public:
    // Fails with "must be an object" unless `value` is one.
    ContentObject(const nlohmann::json& value, ContentPlace place);

    const ContentPlace& Place() const { return place; }
    const nlohmann::json& Json() const { return *value; }
    bool Has(std::string_view field) const { return value->contains(field); }
    // Adds " (label)" to the entry once its name is known: "Species[3] (Paul)".
    void Label(std::string_view label);

    // T is int32_t, float (finite), bool or std::string.
    template <typename T>
    requires std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
        std::is_same_v<T, std::string>
            T Required(std::string_view field)
    const { return As<T>(Raw(field), field); }
    template <typename T>
    T Optional(std::string_view field, const T& fallback) const {
        return Has(field) ? Required<T>(field) : fallback;
    }

    const nlohmann::json& List(std::string_view field) const;
    // Each object of a required list, placed at "<entry>.<field>[i]" ("<field>[i]" at the top).
    std::vector<ContentObject> Objects(std::string_view field) const;
    // Like Objects, but an absent list is an empty one.
    std::vector<ContentObject> OptionalObjects(std::string_view field) const;
    // A required nested object, placed at "<entry>.<field>".
    ContentObject Object(std::string_view field) const;
    template <size_t N>
    std::array<float, N> Numbers(std::string_view field) const {
        const nlohmann::json& list = Raw(field);
        std::array<float, N> numbers{};
        if (!list.is_array() || list.size() != N) FailCount(field, N);
        for (size_t i = 0; i < N; ++i) {
            if (!list[i].is_number()) FailCount(field, N);
            numbers[i] = As<float>(list[i], field);
        }
        return numbers;
    }

    // `names` is an enum-name table (anything with Parse(text) -> optional) or a parse function;
    // `what` completes the problem: "\"Fluffy\" is not <what>".
    template <typename Names>
    auto Enum(std::string_view field, const Names& names, std::string_view what) const {
        return ParseName(Raw(field), field, names, what);
    }
    template <typename Names, typename E>
    E OptionalEnum(std::string_view field, const Names& names, std::string_view what,
                   E fallback) const {
        return Has(field) ? static_cast<E>(Enum(field, names, what)) : fallback;
    }
    // A list of names; an absent list is an empty one.
    template <typename Names>
    auto EnumList(std::string_view field, const Names& names, std::string_view what) const {
        using E = decltype(ParseName(*value, field, names, what));
        std::vector<E> list;
        if (!Has(field)) return list;
        for (const nlohmann::json& item : List(field))
            list.push_back(ParseName(item, field, names, what));
        return list;
    }

    // A name that must be found in another table: a map keyed by name (answers the entry) or
    // a lookup function answering a pointer, null when unknown (answers the pointer). This is
    // what checks references across files: a move's status effects, a species' moves.
    template <typename Known>
    decltype(auto) Reference(std::string_view field, const Known& known,
                             std::string_view what) const {
        return Resolve(Raw(field), field, known, what);
    }
    // A list of such names; an absent list is an empty one.
    template <typename Known>
    auto ReferenceList(std::string_view field, const Known& known, std::string_view what) const {
        using Found = std::decay_t<decltype(Resolve(*value, field, known, what))>;
        std::vector<Found> list;
        if (!Has(field)) return list;
        for (const nlohmann::json& item : List(field))
            list.push_back(Resolve(item, field, known, what));
        return list;
    }

    // A misspelt field would otherwise fall back to its default without a word.
    void RejectUnknownFields(std::initializer_list<std::string_view> known) const;

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

  private:
    const nlohmann::json& Raw(std::string_view field) const;
    template <typename T>
    T As(const nlohmann::json& json, std::string_view field) const {
        if constexpr (std::is_same_v<T, int32_t>)
            return AsInt(json, field);
        else if constexpr (std::is_same_v<T, float>)
            return AsFloat(json, field);
        else if constexpr (std::is_same_v<T, bool>)
            return AsBool(json, field);
        else
            return AsString(json, field);
    }
    int32_t AsInt(const nlohmann::json& json, std::string_view field) const;
    float AsFloat(const nlohmann::json& json, std::string_view field) const;
    bool AsBool(const nlohmann::json& json, std::string_view field) const;
    std::string AsString(const nlohmann::json& json, std::string_view field) const;
    std::string ChildEntry(std::string_view field) const;
    [[noreturn]] void FailCount(std::string_view field, size_t count) const;
    std::string Text(const nlohmann::json& json, std::string_view field,
                     std::string_view what) const;

    template <typename Names>
    auto ParseName(const nlohmann::json& json, std::string_view field, const Names& names,
                   std::string_view what) const {
        std::string text = Text(json, field, what);
        auto parsed = [&] {
            if constexpr (requires { names.Parse(text); })
                return names.Parse(text);
            else
                return names(text);
        }();
        if (!parsed) Fail(field, "\"" + text + "\" is not " + std::string(what));
        return *parsed;
    }

    template <typename Known>
    decltype(auto) Resolve(const nlohmann::json& json, std::string_view field, const Known& known,
                           std::string_view what) const {
        std::string name = Text(json, field, what);
        if constexpr (requires { known.find(name) == known.end(); }) {
            auto it = known.find(name);
            if (it == known.end()) Fail(field, "\"" + name + "\" is not " + std::string(what));
            return (it->second);
        } else {
            auto found = known(name);
            if (!found) Fail(field, "\"" + name + "\" is not " + std::string(what));
            return found;
        }
    }

    const nlohmann::json* value;
    ContentPlace place;
};

}  // namespace klonky
