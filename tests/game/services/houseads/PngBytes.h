#pragma once
// A PNG file's bytes, of side x side pixels all of one colour, for the tests' servers to serve.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/software/PngFile.h"
#include "game/services/houseads/HouseAdFiles.h"

namespace klonky {

inline std::string PngBytes(int side, uint32_t colour) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("klonky_houseads_png_" + std::to_string(::getpid()) + ".png");
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, colour);
    if (!SavePng(file, pixels.data(), side, side)) return "";
    std::string bytes = HouseAdFiles::ReadText(file).value_or("");
    std::filesystem::remove(file);
    return bytes;
}

}  // namespace klonky
