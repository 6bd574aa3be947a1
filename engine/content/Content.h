#pragma once
// Reading content files: JSON under the content directory, checked as it is read (field by
// field through ContentObject). Every problem becomes one ContentError naming the file, the
// entry, the field and what is wrong.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace klonky {

class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string entry, std::string field, std::string problem);
    const std::string file, entry, field, problem;
};

// Where one value being read sits, so that errors can say so.
struct ContentPlace {
    std::string file;
    std::string entry;  // e.g. "XPPerLevel" or "monsters[3] (Barney)"
};

namespace Content {
// The shipped content directory: beside the executable if it was installed there, else the
// source tree's content/ folder.
std::filesystem::path DefaultDirectory();

// Parses dir/relativeFile; a missing or malformed file throws ContentError.
nlohmann::json LoadJson(const std::filesystem::path& dir, const std::string& relativeFile);

[[noreturn]] void Fail(const ContentPlace& place, std::string_view field, std::string_view problem);
}  // namespace Content

}  // namespace klonky
