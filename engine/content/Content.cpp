/*
 * Locates the content directory, reads JSON files from it and reports problems as ContentError.
 * Describe builds the message from whichever of entry and field are filled in, while the exception
 * also keeps the four parts separately. LoadJson reports with both left empty, since it has not
 * looked inside the document yet.
 */
#include "engine/content/Content.h"

#include <fstream>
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
}  // namespace

// The base class is initialized before the members, so Describe reads the four strings before they
// are moved from.
ContentError::ContentError(std::string fileIn, std::string entryIn, std::string fieldIn,
                           std::string problemIn)
    : std::runtime_error(Describe(fileIn, entryIn, fieldIn, problemIn)),
      file(std::move(fileIn)),
      entry(std::move(entryIn)),
      field(std::move(fieldIn)),
      problem(std::move(problemIn)) {}

namespace Content {

std::filesystem::path DefaultDirectory() {
    // With an error code, a system without /proc falls through to the compiled-in path instead of
    // throwing.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
        // Installed: prefix/bin/klonky and prefix/share/klonky/content.
        auto installed = exe.parent_path().parent_path() / "share" / "klonky" / "content";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return KLONKY_SOURCE_CONTENT_DIR;
}

nlohmann::json LoadJson(const std::filesystem::path& dir, const std::string& relativeFile) {
    std::ifstream in(dir / relativeFile, std::ios::binary);
    if (!in) throw ContentError(relativeFile, "", "", "cannot be read from " + dir.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        // An empty file ends up here as an empty string, which the parser rejects, so it is
        // reported as invalid JSON.
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(relativeFile, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

void Fail(const ContentPlace& place, std::string_view field, std::string_view problem) {
    throw ContentError(place.file, place.entry, std::string(field), std::string(problem));
}

}  // namespace Content
}  // namespace klonky
