#pragma once
// The analytics event log: one JSON line per page view or event, appended and flushed at once
// so a crash keeps what came before it. At the size cap the file moves to events.1.jsonl (the
// older ones one number up) and a fresh one starts, so the log never grows without bound.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace klonky {

class EventLog {
  public:
    static constexpr const char* FILE_NAME = "events.jsonl";

    // Opens (creating) folder/events.jsonl; throws std::runtime_error naming the problem.
    EventLog(std::filesystem::path folder, size_t capBytes, int keptFiles);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // False, with the reason logged, when the line could not be written.
    bool Append(std::string_view line);

  private:
    void Open();
    void Rotate();

    std::filesystem::path folder;
    size_t capBytes;
    int keptFiles;
    std::FILE* file = nullptr;
    size_t size = 0;
};

}  // namespace klonky
