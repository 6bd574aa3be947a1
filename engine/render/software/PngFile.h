#pragma once
// Writes 0xRRGGBBAA pixels as a PNG file.
#include <cstdint>
#include <filesystem>

namespace klonky {

// False (and a warning in the log) when the file cannot be written.
bool SavePng(const std::filesystem::path& file, const uint32_t* pixels, int width, int height);

}  // namespace klonky
