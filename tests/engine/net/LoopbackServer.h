#pragma once
// A real HTTP server on a free loopback port for the tests of what talks to the network.
#include <httplib.h>

#include <string>
#include <thread>

namespace klonky {

class LoopbackServer {
  public:
    LoopbackServer() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() { Stop(); }

    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;

  private:
    int port = 0;
    std::thread thread;
};

}  // namespace klonky
