#pragma once
// The house adverts' files under HouseAds/: the cached feed and the pictures. Each write goes to
// a temporary file that is renamed over the old one once flushed, so a game killed mid-write
// leaves the previous file whole.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/houseads/HouseAdPicture.h"

namespace klonky::HouseAdFiles {

// None when the file is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& file);
// Creates the folder as needed; false, logged, when the text could not be written.
bool WriteText(const std::filesystem::path& file, std::string_view text);
bool WritePicture(const std::filesystem::path& file, const HouseAdPicture& picture);

// The picture when the bytes decode to one of more than 20 x 20 pixels; none otherwise.
std::shared_ptr<const HouseAdPicture> Decode(std::string_view bytes);

}  // namespace klonky::HouseAdFiles
