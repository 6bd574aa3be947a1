/*
 * Reads typed values out of one JSON object and stops with a ContentError at the first value that
 * does not fit. Raw finds a field, the As functions check its type and range, and Object and
 * Objects wrap nested values with a place extended by ChildEntry. The JSON is pointed to, not
 * copied, so the parsed document must outlive the reader and its children.
 */
#include "engine/content/ContentObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace klonky {

ContentObject::ContentObject(const nlohmann::json& valueIn, ContentPlace placeIn)
    : value(&valueIn), place(std::move(placeIn)) {
    if (!value->is_object()) Fail("", "must be an object");
}

// Children take their place from this entry when they are made, so label an object before reading
// nested ones if their errors should carry the name.
void ContentObject::Label(std::string_view label) {
    place.entry += " (" + std::string(label) + ")";
}

void ContentObject::Fail(std::string_view field, std::string_view problem) const {
    Content::Fail(place, field, problem);
}

const nlohmann::json& ContentObject::Raw(std::string_view field) const {
    auto it = value->find(field);
    if (it == value->end()) Fail(field, "is missing");
    return *it;
}

// Inside entry "A", field "moves" becomes "A.moves"; at the top, where the entry is empty, it is
// just "moves".
std::string ContentObject::ChildEntry(std::string_view field) const {
    return place.entry.empty() ? std::string(field) : place.entry + "." + std::string(field);
}

void ContentObject::FailCount(std::string_view field, size_t count) const {
    Fail(field,
         count == 3 ? "must be three numbers" : "must be " + std::to_string(count) + " numbers");
}

int32_t ContentObject::AsInt(const nlohmann::json& json, std::string_view field) const {
    // Tests the stored type, not the value: 3.0 is held as floating point and is refused.
    if (!json.is_number_integer()) Fail(field, "must be a whole number");
    // Above the signed 64-bit range a number is stored unsigned and would wrap when read signed.
    if (json.is_number_unsigned() &&
        json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        Fail(field, "is out of the 32-bit range");
    // Still needed for negative numbers, which the unsigned test above skips: -3000000000 fits 64
    // bits but is refused here.
    auto wide = json.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        Fail(field, "is out of the 32-bit range");
    return static_cast<int32_t>(wide);
}

float ContentObject::AsFloat(const nlohmann::json& json, std::string_view field) const {
    if (!json.is_number()) Fail(field, "must be a number");
    // A literal like 1e39 parses, but as a float it is infinite.
    auto number = json.get<float>();
    if (!std::isfinite(number)) Fail(field, "must be a finite number");
    return number;
}

bool ContentObject::AsBool(const nlohmann::json& json, std::string_view field) const {
    if (!json.is_boolean()) Fail(field, "must be true or false");
    return json.get<bool>();
}

std::string ContentObject::AsString(const nlohmann::json& json, std::string_view field) const {
    if (!json.is_string()) Fail(field, "must be a text");
    return json.get<std::string>();
}

// Differs from AsString only in its message, which tells the writer what kind of name belongs
// here.
std::string ContentObject::Text(const nlohmann::json& json, std::string_view field,
                                std::string_view what) const {
    if (!json.is_string()) Fail(field, "must be a text naming " + std::string(what));
    return json.get<std::string>();
}

const nlohmann::json& ContentObject::List(std::string_view field) const {
    const nlohmann::json& list = Raw(field);
    if (!list.is_array()) Fail(field, "must be a list");
    return list;
}

std::vector<ContentObject> ContentObject::Objects(std::string_view field) const {
    const nlohmann::json& list = List(field);
    std::vector<ContentObject> objects;
    objects.reserve(list.size());
    // An element that is not an object fails in the constructor, under its own indexed entry such
    // as "monsters[3]".
    for (size_t i = 0; i < list.size(); ++i)
        objects.emplace_back(
            list[i], ContentPlace{place.file, ChildEntry(field) + "[" + std::to_string(i) + "]"});
    return objects;
}

std::vector<ContentObject> ContentObject::OptionalObjects(std::string_view field) const {
    // Only an absent field counts as empty; one present as null goes on to List and fails there.
    return Has(field) ? Objects(field) : std::vector<ContentObject>{};
}

ContentObject ContentObject::Object(std::string_view field) const {
    const nlohmann::json& object = Raw(field);
    // Checked before the child is built so the error names this entry and the field; the
    // constructor's own check would leave the field blank.
    if (!object.is_object()) Fail(field, "must be an object");
    return ContentObject(object, ContentPlace{place.file, ChildEntry(field)});
}

// The list has to include optional fields too, or a file that uses one is refused.
void ContentObject::RejectUnknownFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [field, ignored] : value->items())
        if (std::find(known.begin(), known.end(), field) == known.end())
            Fail(field, "is not a known field");
}

}  // namespace klonky
