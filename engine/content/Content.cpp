#include "engine/content/Content.h"

#include <fstream>
#include <limits>
#include <sstream>



namespace klonky {

namespace {
std::string Describe(const std::string& file, const std::string& entry, const std::string& field,
                     const std::string& problem) {
    std::string text = file;
    if (!entry.empty()) text += ": entry " + entry;
    if (!field.empty()) text += ": field \"" + field + "\"";
    return text + ": " + problem;
}

const nlohmann::json* FindField(const nlohmann::json& object, std::string_view field,
                                const ContentPlace& place) {
    if (!object.is_object()) Content::Fail(place, "", "expected an object");
    auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

ContentError::ContentError(std::string fileIn, std::string entryIn, std::string fieldIn,
                           std::string problemIn)
    : std::runtime_error(Describe(fileIn, entryIn, fieldIn, problemIn)),
      file(std::move(fileIn)),
      entry(std::move(entryIn)),
      field(std::move(fieldIn)),
      problem(std::move(problemIn)) {}

namespace Content {

std::filesystem::path DefaultDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return KLONKY_SOURCE_CONTENT_DIR;
}

nlohmann::json LoadJson(const std::filesystem::path& dir, const std::string& relativeFile) {
    std::ifstream in(dir / relativeFile, std::ios::binary);
    if (!in) throw ContentError(relativeFile, "", "", "cannot be read from " + dir.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(relativeFile, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

void Fail(const ContentPlace& place, std::string_view field, std::string_view problem) {
    throw ContentError(place.file, place.entry, std::string(field), std::string(problem));
}

const nlohmann::json& Require(const nlohmann::json& object, std::string_view field,
                              const ContentPlace& place) {
    const nlohmann::json* value = FindField(object, field, place);
    if (!value) Fail(place, field, "is missing");
    return *value;
}

namespace {
int32_t AsInt(const nlohmann::json& value, std::string_view field, const ContentPlace& place) {
    if (!value.is_number_integer()) Fail(place, field, "must be a whole number");
    auto wide = value.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        Fail(place, field, "is out of the 32-bit range");
    return static_cast<int32_t>(wide);
}
float AsFloat(const nlohmann::json& value, std::string_view field, const ContentPlace& place) {
    if (!value.is_number()) Fail(place, field, "must be a number");
    return value.get<float>();
}
bool AsBool(const nlohmann::json& value, std::string_view field, const ContentPlace& place) {
    if (!value.is_boolean()) Fail(place, field, "must be true or false");
    return value.get<bool>();
}
std::string AsString(const nlohmann::json& value, std::string_view field,
                     const ContentPlace& place) {
    if (!value.is_string()) Fail(place, field, "must be a text");
    return value.get<std::string>();
}
}  // namespace

int32_t RequireInt(const nlohmann::json& o, std::string_view f, const ContentPlace& p) {
    return AsInt(Require(o, f, p), f, p);
}
float RequireFloat(const nlohmann::json& o, std::string_view f, const ContentPlace& p) {
    return AsFloat(Require(o, f, p), f, p);
}
bool RequireBool(const nlohmann::json& o, std::string_view f, const ContentPlace& p) {
    return AsBool(Require(o, f, p), f, p);
}
std::string RequireString(const nlohmann::json& o, std::string_view f, const ContentPlace& p) {
    return AsString(Require(o, f, p), f, p);
}
const nlohmann::json& RequireArray(const nlohmann::json& o, std::string_view f,
                                   const ContentPlace& p) {
    const nlohmann::json& value = Require(o, f, p);
    if (!value.is_array()) Fail(p, f, "must be a list");
    return value;
}
const nlohmann::json& RequireObject(const nlohmann::json& o, std::string_view f,
                                    const ContentPlace& p) {
    const nlohmann::json& value = Require(o, f, p);
    if (!value.is_object()) Fail(p, f, "must be an object");
    return value;
}

int32_t OptionalInt(const nlohmann::json& o, std::string_view f, int32_t fallback,
                    const ContentPlace& p) {
    const nlohmann::json* value = FindField(o, f, p);
    return value ? AsInt(*value, f, p) : fallback;
}
float OptionalFloat(const nlohmann::json& o, std::string_view f, float fallback,
                    const ContentPlace& p) {
    const nlohmann::json* value = FindField(o, f, p);
    return value ? AsFloat(*value, f, p) : fallback;
}
bool OptionalBool(const nlohmann::json& o, std::string_view f, bool fallback,
                  const ContentPlace& p) {
    const nlohmann::json* value = FindField(o, f, p);
    return value ? AsBool(*value, f, p) : fallback;
}
std::string OptionalString(const nlohmann::json& o, std::string_view f, std::string_view fallback,
                           const ContentPlace& p) {
    const nlohmann::json* value = FindField(o, f, p);
    return value ? AsString(*value, f, p) : std::string(fallback);
}

}  // namespace Content
}  // namespace klonky
