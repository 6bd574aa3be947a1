/*
 * Reads and writes the adverts' texts and pictures on disk and decodes picture bytes. Both writers
 * take the same path: make the folder, write a ".part" file beside the target, then rename it into
 * place through Replace. A failed step removes the partial file and returns false, leaving the
 * target untouched.
 */
#include "game/services/houseads/HouseAdFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/software/PngFile.h"

namespace klonky::HouseAdFiles {
namespace fs = std::filesystem;
namespace {

constexpr int MIN_SIDE = 20;

// The temporary file sits in the target's own folder, which keeps the rename within one file
// system: "a.png" is written as "a.png.part".
fs::path TemporaryFor(const fs::path& file) {
    return fs::path(file).concat(".part");
}

// Moves the finished temporary file over `file`; removes it when that fails.
bool Replace(const fs::path& temporary, const fs::path& file) {
    std::error_code error;
    fs::rename(temporary, file, error);
    if (!error) return true;
    Log::Error("KrHouseAdManager: cannot write " + file.string() + ": " + error.message());
    fs::remove(temporary, error);
    return false;
}

// A folder that already exists is no error here.
bool MakeFolderFor(const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (!error) return true;
    Log::Error("KrHouseAdManager: cannot make " + file.parent_path().string() + ": " +
               error.message());
    return false;
}

}  // namespace

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty text, not none: inserting nothing marks only `text` as failed,
    // and only `in` is checked.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool WriteText(const fs::path& file, std::string_view text) {
    if (!MakeFolderFor(file)) return false;
    const fs::path temporary = TemporaryFor(file);
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushed before the check, so that an error in writing the buffered bytes is seen while
        // the old file still stands.
        out.flush();
        if (!out) {
            Log::Error("KrHouseAdManager: cannot write " + temporary.string());
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    return Replace(temporary, file);
}

bool WritePicture(const fs::path& file, const HouseAdPicture& picture) {
    if (!MakeFolderFor(file)) return false;
    const fs::path temporary = TemporaryFor(file);
    if (!SavePng(temporary, picture.Pixels.data(), picture.Width, picture.Height)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return Replace(temporary, file);
}

std::shared_ptr<const HouseAdPicture> Decode(std::string_view bytes) {
    std::optional<Picture> picture = DecodePicture(bytes);
    // Both sides must exceed the limit: 21 x 21 passes, while 20 x 20 and 300 x 20 give none.
    if (!picture || picture->Width <= MIN_SIDE || picture->Height <= MIN_SIDE) return nullptr;
    return std::make_shared<const HouseAdPicture>(std::move(*picture));
}

}  // namespace klonky::HouseAdFiles
