/*
 * Keeps a size-capped JSON-lines file by counting its bytes in memory and shifting numbered files
 * when the next line would not fit. Open() takes the starting count from the disk, so the cap
 * holds across runs and not just within one.
 */
#include "game/services/analytics/EventLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

namespace klonky {
namespace fs = std::filesystem;

namespace {

fs::path Numbered(const fs::path& folder, int number) {
    return folder / ("events." + std::to_string(number) + ".jsonl");
}

}  // namespace

EventLog::EventLog(fs::path where, size_t cap, int kept)
    : folder(std::move(where)), capBytes(cap), keptFiles(kept) {
    Open();
}

EventLog::~EventLog() {
    if (file) std::fclose(file);
}

void EventLog::Open() {
    const fs::path path = folder / FILE_NAME;
    file = std::fopen(path.c_str(), "ae");
    if (!file)
        throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    std::error_code ec;
    // On failure file_size returns the largest value, which would force a rotation at the next
    // line; hence the reset to 0.
    size = static_cast<size_t>(fs::file_size(path, ec));
    if (ec) size = 0;
}

void EventLog::Rotate() {
    std::fclose(file);
    file = nullptr;
    std::error_code ec;
    fs::remove(Numbered(folder, keptFiles), ec);
    // Runs from the highest number down so that no file lands on one still to be moved: with 3
    // kept, 3 is removed, 2 becomes 3, then 1 becomes 2. Gaps in the numbering are harmless, as
    // rename errors are ignored.
    for (int number = keptFiles - 1; number >= 1; --number)
        fs::rename(Numbered(folder, number), Numbered(folder, number + 1), ec);
    fs::rename(folder / FILE_NAME, Numbered(folder, 1), ec);
    Open();
}

bool EventLog::Append(std::string_view line) {
    try {
        // The 1 is the newline. With a cap of 100 and 90 bytes written, a 9-byte line still fits
        // and a 10-byte one rotates. An empty file takes a line of whatever length, since rotating
        // would gain nothing.
        if (size > 0 && size + line.size() + 1 > capBytes) Rotate();
    } catch (const std::runtime_error& e) {
        Log::Error(std::string("Analytics: ") + e.what());
        return false;
    }
    std::string text(line);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
        Log::Error("Analytics: cannot write the event log: " + std::string(std::strerror(errno)));
        return false;
    }
    size += text.size();
    return true;
}

}  // namespace klonky
