// The kill test's child: opens the store in the given directory and writes frames until it is
// killed. Every frame sets all its keys to the frame's number, so a file that holds one whole
// committed frame has them all equal. It goes on from the frame the file holds.
// Given a frame rate, it plays frames at that rate instead: each sets a counter and the frame's
// time on the steady clock, and reports both on stdout as it hands the frame over, so the test
// can tell which frames a kill lost and how old they were.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

namespace {

void PlayAtFrameRate(klonky::Store& store, int framesPerSecond) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1'000'000'000 / framesPerSecond);
    int32_t counter = store.GetInt("counter", 0);
    auto next = Clock::now();
    for (;;) {
        ++counter;
        int64_t now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        store.SetInt("counter", counter);
        store.SetString("time", std::to_string(now));
        store.EndFrame();
        // One write per frame, unbuffered: what reached the pipe survives the kill.
        std::string line = std::to_string(counter) + " " + std::to_string(now) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) std::abort();
        next += period;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace klonky;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: store_kill_child DATA_DIR [FRAMES_PER_SECOND]\n");
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Error);
    if (argc == 3) {
        int framesPerSecond = std::atoi(argv[2]);
        if (framesPerSecond <= 0) {
            std::fprintf(stderr, "store_kill_child: the frame rate must be positive\n");
            return 2;
        }
        try {
            Store store(SqliteBackend::Open(argv[1]));
            PlayAtFrameRate(store, framesPerSecond);  // until killed
        } catch (const StoreOpenError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    SqliteBackendOptions options;
    options.checkpointPages = 64;  // checkpoint often, so that kills land in checkpoints too
    try {
        Store store(SqliteBackend::Open(argv[1], options));
        std::vector<std::string> keys;
        for (int i = 0; i < 50; ++i) keys.push_back("key." + std::to_string(i));
        int32_t frame = store.GetInt("frame", 0);
        for (;;) {
            ++frame;
            // Now and then a frame wipes everything first and writes it all again.
            if (frame % 23 == 0) store.DeleteAll();
            for (const std::string& key : keys) store.SetInt(key, frame);
            store.SetFloat("frame.float", static_cast<float>(frame));
            store.SetString("frame.text", "frame " + std::to_string(frame));
            // A key that exists in odd frames only.
            if (frame % 2 == 0) {
                store.DeleteKey("odd");
            } else {
                store.SetInt("odd", frame);
            }
            store.SetInt("frame", frame);
            store.EndFrame();
            if (frame % 97 == 0) store.Save();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } catch (const StoreOpenError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
