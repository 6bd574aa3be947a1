// Arbitrary bytes as the save file and its log, through the real open: the first four bytes
// (little-endian) give the length of the save, the rest after it is the -wal. The backend opens
// them, takes one write and a save, and closes. Whatever the bytes, it must not crash: a fresh
// save after moving the file aside and a refusal (StoreOpenError) are both fine outcomes.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"

namespace {

namespace fs = std::filesystem;
using namespace klonky;

// One scratch directory for the whole run, emptied before every input.
struct Scratch {
    Scratch() {
        Log::SetConsoleLevel(LogLevel::Error);
        std::string pattern = (fs::temp_directory_path() / "klonky-save-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Reset() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path(), ec);
    }
    fs::path dir;
};

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    scratch.Reset();
    size_t saveSize = size;
    size_t offset = 0;
    if (size >= 4) {
        uint32_t declared = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                            static_cast<uint32_t>(data[2]) << 16 |
                            static_cast<uint32_t>(data[3]) << 24;
        offset = 4;
        saveSize = std::min<size_t>(declared, size - offset);
    }
    // No bytes for the save means no save file: the first start of a game.
    if (saveSize > 0) Write(scratch.dir / "save.db", data + offset, saveSize);
    if (size > offset + saveSize) {
        Write(scratch.dir / "save.db-wal", data + offset + saveSize, size - offset - saveSize);
    }

    try {
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(scratch.dir);
        (void)backend->Load();
        StoreBatch batch;
        batch.changes.push_back({"fuzz.int", int32_t{7}});
        batch.changes.push_back({"fuzz.text", std::string("seven")});
        batch.changes.push_back({"kept", std::nullopt});
        backend->Submit(std::move(batch));
        backend->Flush();
    } catch (const StoreOpenError&) {
        // A refusal with a reason (a newer save, say) is an answer, not a crash.
    }
    return 0;
}
