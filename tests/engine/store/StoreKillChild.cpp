// The kill test's child: opens the store in the given directory and writes frames until it is
// killed. Every frame sets all its keys to the frame's number, so a file that holds one whole
// committed frame has them all equal. It goes on from the frame the file holds.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

int main(int argc, char** argv) {
    using namespace klonky;
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_kill_child DATA_DIR\n");
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Error);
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
