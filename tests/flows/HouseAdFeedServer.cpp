// Serves a house-advert feed and its pictures on loopback while one run of the game plays a
// script: the script's "@FEED@" becomes the feed's link and "@DIR@" the script's folder. Exits with
// the game's exit code.
//   house_ad_feed_server TEMPLATE SCRIPT KLONKY [ARGS...]  (the game gets ARGS --script SCRIPT)
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/software/PngFile.h"

// POSIX leaves it to the program to declare this; it hands the server's own environment on to the
// game.
extern char** environ;

namespace {

// Red sits in the top byte and an opaque alpha in the lowest, so Rgba(0x3a, 0x8d, 0xff) is
// 0x3a8dffff. PosterPng takes the channels apart again with shifts of 24, 16 and 8.
uint32_t Rgba(int r, int g, int b) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xff;
}

// Gives a at t = 0 and b at t = 1, rounded to the nearest whole number: Mix(58, 168, 0.5) is 113.
int Mix(int a, int b, float t) {
    return int(std::lround(a + (b - a) * t));
}

// A poster with no words: a sky from `top` to `bottom`, a sun and rolling hills, as PNG bytes.
std::string PosterPng(const std::filesystem::path& folder, const std::string& name, int width,
                      int height, uint32_t top, uint32_t bottom, uint32_t hills) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    auto channel = [](uint32_t c, int shift) { return int(c >> shift & 0xff); };
    // The sizes are shares of the picture, so one recipe fits wide and tall posters. For the 1080
    // by 160 banner the sun's centre is (756, 56) and its radius about 35 pixels.
    const float sunX = width * 0.7f, sunY = height * 0.35f;
    const float sun = std::min(width, height) * 0.22f;
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to exactly 1 in the bottom row, which needs a height of at
        // least 2.
        const float t = float(y) / float(height - 1);
        for (int x = 0; x < width; ++x) {
            uint32_t colour = Rgba(Mix(channel(top, 24), channel(bottom, 24), t),
                                   Mix(channel(top, 16), channel(bottom, 16), t),
                                   Mix(channel(top, 8), channel(bottom, 8), t));
            const float dx = x - sunX, dy = y - sunY;
            if (dx * dx + dy * dy < sun * sun) colour = Rgba(0xff, 0xd2, 0x4a);
            // One and a half waves cross the width, and the ridge stays between 0.64 and 0.80 of
            // the height. The hills are painted after the sun, so they hide whatever part of it
            // reaches below the ridge.
            const float hill = height * (0.72f + 0.08f * std::sin(x * 6.2832f / width * 1.5f));
            if (y > hill) colour = hills;
            pixels[size_t(y) * width + x] = colour;
        }
    }
    // SavePng writes to a file, so the bytes to serve are read back from it; the picture also
    // stays in the script's folder. Binary mode keeps the bytes unchanged.
    const std::filesystem::path file = folder / (name + ".png");
    klonky::SavePng(file, pixels.data(), width, height);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each picture's link is the base, the slot and ".png", so the slot names here must match the
// paths that main registers.
std::string Feed(const std::string& base) {
    auto ad = [&base](const std::string& slot, const std::string& app) {
        return "    <ad updatetime=\"1\" slotid=\"" + slot + "\" adurl=\"" + app + "\" imgurl=\"" +
               base + "/" + slot + ".png\" hd=\"true\" x=\"0\" y=\"0\" active=\"1\"/>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ads>\n  <container slotid=\"all\">\n" +
           ad("banner", "com.example.hillside") + ad("interstitial", "com.example.sunrise") +
           ad("rewarded", "com.example.skyline") + "  </container>\n</ads>\n";
}

}  // namespace

// The port is bound first because the feed's links contain it, and the handlers are registered
// before serving begins. Exit code 2 stands for wrong usage, no port, a game that did not start or
// one that did not exit normally.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: house_ad_feed_server TEMPLATE SCRIPT KLONKY [ARGS...]\n";
        return 2;
    }
    const std::filesystem::path script = argv[2];
    const std::filesystem::path folder = script.parent_path();
    std::filesystem::create_directories(folder);

    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::cerr << "no loopback port to serve on\n";
        return 2;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string feed = Feed(base);
    const std::string banner = PosterPng(folder, "banner", 1080, 160, Rgba(0x3a, 0x8d, 0xff),
                                         Rgba(0xa8, 0xe0, 0xff), Rgba(0x2f, 0x9e, 0x44));
    const std::string interstitial =
        PosterPng(folder, "interstitial", 900, 1350, Rgba(0xff, 0x7a, 0x59), Rgba(0xff, 0xd0, 0x8a),
                  Rgba(0x6a, 0x3d, 0x9a));
    const std::string rewarded = PosterPng(folder, "rewarded", 1080, 1500, Rgba(0x1b, 0x26, 0x6b),
                                           Rgba(0xc0, 0x5c, 0xd6), Rgba(0x1d, 0x6b, 0x5a));
    // The script is given a link ending in "/feed", while the answer is at "/feed/true", so the
    // last part has to come from whoever asks. The handlers refer to strings owned by main, which
    // therefore have to outlive the serving thread.
    server.Get("/feed/true", [&feed](const httplib::Request&, httplib::Response& response) {
        response.set_content(feed, "application/xml");
    });
    for (const auto& [path, picture] :
         {std::pair{"/banner.png", &banner}, std::pair{"/interstitial.png", &interstitial},
          std::pair{"/rewarded.png", &rewarded}}) {
        const std::string* body = picture;  // a structured binding cannot be captured in C++20
        server.Get(path, [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(*body, "image/png");
        });
    }
    // listen_after_bind blocks until the server is stopped, so it gets its own thread while main
    // waits for the game.
    std::thread serving([&server] { server.listen_after_bind(); });

    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // The search starts over after each replacement and ends because the link does not contain the
    // token; 6 is the token's length.
    for (size_t at = body.find("@FEED@"); at != std::string::npos; at = body.find("@FEED@"))
        body.replace(at, 6, base + "/feed");
    for (size_t at = body.find("@DIR@"); at != std::string::npos; at = body.find("@DIR@"))
        body.replace(at, 5, folder.string());
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(script) << body;

    // Starts at KLONKY itself, which becomes the game's argv[0]. The added strings need names
    // because the array holds bare pointers into them, and the closing null marks the end of the
    // list.
    std::vector<char*> args(argv + 3, argv + argc);
    std::string scriptOption = "--script", scriptPath = script.string();
    args.push_back(scriptOption.data());
    args.push_back(scriptPath.data());
    args.push_back(nullptr);
    pid_t child = 0;
    int code = 2;
    if (posix_spawn(&child, argv[3], nullptr, nullptr, args.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        // A game ended by a signal has no exit code of its own, so it is reported as 2.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    } else {
        std::cerr << "could not start " << argv[3] << "\n";
    }
    // Stopping makes listen_after_bind return, and only then can the join finish. Leaving main
    // with the thread still joinable would terminate the program.
    server.stop();
    serving.join();
    return code;
}
