/*
 * Stores event lines on disk and turns them into batches for upload. Add() appends to the pending
 * file, NextBatch() renames that file into a batch and builds the request body from it, and
 * Delivered() deletes it. Batch files left by an earlier run are found by listing the folder, so
 * no separate index has to be kept in step.
 */
#include "game/services/analytics/Outbox.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace klonky {
namespace fs = std::filesystem;

namespace {

constexpr const char* PENDING = "pending.jsonl";
constexpr const char* BATCH_EXTENSION = ".batch";

std::string SortableStamp() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    std::string digits = std::to_string(ms);
    // Padding to 15 digits makes text order equal to number order: 1700000000000 becomes
    // "001700000000000".
    return std::string(digits.size() < 15 ? 15 - digits.size() : 0, '0') + digits;
}

}  // namespace

Outbox::Outbox(fs::path where, std::string session)
    : folder(std::move(where)), sessionId(std::move(session)) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
}

Outbox::~Outbox() {
    if (pending) std::fclose(pending);
}

bool Outbox::Add(std::string_view line) {
    // Opened on demand, because NextBatch() closes the file when it renames it; the next line then
    // starts a new pending file.
    if (!pending) pending = std::fopen((folder / PENDING).c_str(), "ae");
    std::string text(line);
    text += '\n';
    if (!pending || std::fwrite(text.data(), 1, text.size(), pending) != text.size() ||
        std::fflush(pending) != 0) {
        Log::Error("Analytics: cannot keep an event for the collector: " +
                   std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

fs::path Outbox::BatchPath(const std::string& id) const {
    return folder / (id + BATCH_EXTENSION);
}

std::optional<std::string> Outbox::OldestBatch() const {
    std::optional<std::string> oldest;
    std::error_code ec;
    // If the folder cannot be read, the iterator is at its end from the start and the result is
    // the same as for no batches.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != BATCH_EXTENSION) continue;
        std::string id = entry.path().stem().string();
        // Comparing ids as text works because each begins with the fixed-width stamp.
        if (!oldest || id < *oldest) oldest = id;
    }
    return oldest;
}

std::optional<OutboxBatch> Outbox::NextBatch() {
    std::optional<std::string> id = OldestBatch();
    if (!id) {
        std::error_code ec;
        // A missing file sets ec, an empty one has size 0; either way there is nothing to send.
        // The call has to come before ec is tested.
        if (fs::file_size(folder / PENDING, ec) == 0 || ec) return std::nullopt;
        // An open handle follows the file through a rename, so lines added later would end up
        // inside the batch. Pending may also be null here while the file exists, left by an
        // earlier run.
        if (pending) {
            std::fclose(pending);
            pending = nullptr;
        }
        id = SortableStamp() + "-" + sessionId + "-" + std::to_string(++made);
        fs::rename(folder / PENDING, BatchPath(*id), ec);
        // The lines are still in the pending file, so a later call can try again.
        if (ec) {
            Log::Error("Analytics: cannot make a batch for the collector: " + ec.message());
            return std::nullopt;
        }
    }
    nlohmann::json events = nlohmann::json::array();
    std::ifstream in(BatchPath(*id));
    for (std::string line; std::getline(in, line);) {
        // A line cut short by a crash is the one thing that cannot be sent.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) events.push_back(std::move(event));
    }
    return OutboxBatch{*id, nlohmann::json{{"batch", *id}, {"events", events}}.dump()};
}

void Outbox::Delivered(const std::string& id) {
    std::error_code ec;
    fs::remove(BatchPath(id), ec);
    // A batch file that stays behind is found by NextBatch() again and sent once more under the
    // same id.
    if (ec) Log::Error("Analytics: cannot remove the delivered batch " + id + ": " + ec.message());
}

}  // namespace klonky
