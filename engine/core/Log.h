#pragma once
// The platform log: plain lines at three levels, on spdlog. Tests and the scenario driver
// attach a LogCapture to read what the game wrote.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace klonky {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Receives every line as it is logged, from any thread, while attached.
class LogListener {
  public:
    virtual ~LogListener() = default;
    virtual void OnLine(LogLevel level, std::string_view text) = 0;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Also write every line to this file (the --log option). Returns false if it cannot be opened.
bool AlsoWriteTo(const std::filesystem::path& file);
// Lines below this level are not printed to stderr (captures still see every line).
void SetConsoleLevel(LogLevel level);
void Attach(LogListener* listener);
void Detach(LogListener* listener);
}  // namespace Log

// Collects every line logged while it lives, from any thread.
class LogCapture final : public LogListener {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear();

    void Append(LogLevel level, std::string_view text);
    void OnLine(LogLevel level, std::string_view text) override { Append(level, text); }

  private:
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

}  // namespace klonky
