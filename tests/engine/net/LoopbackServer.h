#pragma once
// A real HTTP server on a free loopback port for the tests of what talks to the network.
#include <httplib.h>

#include <string>
#include <thread>

namespace klonky {

class LoopbackServer {
  public:
    // Port 0: any free one.
    explicit LoopbackServer(int fixedPort = 0) {
        port = fixedPort ? (server.bind_to_port("127.0.0.1", fixedPort) ? fixedPort : 0)
                         : server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() { Stop(); }

    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    int Port() const { return port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;

  private:
    int port = 0;
    std::thread thread;
};

}  // namespace klonky
