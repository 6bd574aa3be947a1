#pragma once
// A whole store to a file and back, in the cloud-save blob: a save to carry to another machine
// by hand, or to keep aside.
#include <filesystem>
#include <string>

namespace klonky {

class Store;

namespace SaveTransfer {

// Writes the store's blob to `file` in one piece; empty, or why not.
std::string Export(const Store& store, const std::filesystem::path& file);
// Reads and checks `file` whole before anything changes: a missing file, one cut short or one
// that is not a blob leaves the store as it was. Then the store holds exactly the file's values.
// Empty, or why not.
std::string Import(const std::filesystem::path& file, Store& store);

}  // namespace SaveTransfer
}  // namespace klonky
