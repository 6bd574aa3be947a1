/*
 * Writes lines through one spdlog logger, built on first use, which hands each line to a stderr
 * sink, to a capture sink and to files added later. The capture sink passes the bare text to the
 * attached listeners on the logging thread, so a LogCapture registers itself in its constructor,
 * stores what arrives under its own mutex and deregisters in its destructor. The console's level
 * filter sits on its sink alone, so the other outputs still get lines the console drops.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace klonky {
namespace {

// Forwards each line to the attached listeners; one permanent sink so that attaching one
// never edits spdlog's sink list while another thread logs.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    void Attach(LogListener* listener) {
        std::lock_guard lock(listenersMutex);
        listeners.push_back(listener);
    }
    // Takes the mutex that sink_it_ holds while calling listeners, so once this returns no OnLine
    // call is still running for the listener and it may be destroyed.
    void Detach(LogListener* listener) {
        std::lock_guard lock(listenersMutex);
        std::erase(listeners, listener);
    }

  protected:
    // Runs on the thread that logs, with both the sink's own mutex and listenersMutex held. A
    // listener must therefore not log, attach or detach from OnLine, or it would deadlock.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        std::string_view text(msg.payload.data(), msg.payload.size());
        std::lock_guard lock(listenersMutex);
        for (LogListener* listener : listeners) listener->OnLine(level, text);
    }
    void flush_() override {}

  private:
    std::mutex listenersMutex;
    std::vector<LogListener*> listeners;
};

struct Platform {
    std::shared_ptr<CaptureSink> captureSink = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    Platform() {
        console->set_pattern("[%l] %v");
        logger = std::make_shared<spdlog::logger>("klonky",
                                                  spdlog::sinks_init_list{console, captureSink});
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

Platform& ThePlatform() {
    static Platform platform;
    return platform;
}

}  // namespace

namespace Log {
void Info(std::string_view text) {
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    ThePlatform().logger->info("{}", text);
}
void Warning(std::string_view text) {
    ThePlatform().logger->warn("{}", text);
}
void Error(std::string_view text) {
    ThePlatform().logger->error("{}", text);
}

bool AlsoWriteTo(const std::filesystem::path& file) {
    try {
        // The true truncates a file left from an earlier run.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        ThePlatform().logger->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void SetConsoleLevel(LogLevel level) {
    ThePlatform().console->set_level(level == LogLevel::Error     ? spdlog::level::err
                                     : level == LogLevel::Warning ? spdlog::level::warn
                                                                  : spdlog::level::info);
}

void Attach(LogListener* listener) {
    ThePlatform().captureSink->Attach(listener);
}
void Detach(LogListener* listener) {
    ThePlatform().captureSink->Detach(listener);
}
}  // namespace Log

LogCapture::LogCapture() {
    Log::Attach(this);
}
LogCapture::~LogCapture() {
    Log::Detach(this);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
// text matches every line.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
}

}  // namespace klonky
