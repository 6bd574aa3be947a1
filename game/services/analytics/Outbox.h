#pragma once
// What the collector has not yet confirmed, on disk so that a quit or a crash loses nothing.
// New lines gather in pending.jsonl; a batch is made by renaming that file to a batch file
// whose name is the batch's id, so a line is in exactly one place at any moment. A batch is
// removed only once delivered, and a retry sends the same id, so the collector can tell a
// repeat after a lost answer. Batch names sort by the time they were made.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace klonky {

struct OutboxBatch {
    std::string id;
    // {"batch": id, "events": [...]}, the lines of the batch in order.
    std::string body;
};

class Outbox {
  public:
    // Creates the folder; throws std::runtime_error naming the problem.
    Outbox(std::filesystem::path folder, std::string sessionId);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    bool Add(std::string_view line);
    // The oldest undelivered batch, made from the pending lines when there is none.
    std::optional<OutboxBatch> NextBatch();
    void Delivered(const std::string& id);

  private:
    std::filesystem::path BatchPath(const std::string& id) const;
    std::optional<std::string> OldestBatch() const;

    std::filesystem::path folder;
    std::string sessionId;
    std::FILE* pending = nullptr;
    int made = 0;
};

}  // namespace klonky
