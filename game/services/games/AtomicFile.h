#pragma once
// Whole-file reads and writes for saves. A write goes to a temporary file beside the target,
// is flushed and synced, then renamed over it, and the folder is synced: a crash or a kill at
// any point leaves either the old file or the new one, never a mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klonky::AtomicFile {

// The suffix of the temporary files; a reader of the folder skips them (a write killed before
// its rename leaves one behind).
inline constexpr std::string_view TEMPORARY_SUFFIX = ".partial";

// Empty when the file is in place, else why not (naming the file).
std::string Write(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// A save is a few kilobytes; anything past this is not one, and is not read into memory (a
// folder shared with other machines may hold any file).
inline constexpr uintmax_t MAX_READ_BYTES = 64u << 20;

// The whole file, or nothing with `error` saying why (also when it is over MAX_READ_BYTES).
std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file, std::string& error);

}  // namespace klonky::AtomicFile
