/*
 * Exercises HttpClient against a real server on the loopback interface. Each test registers
 * handlers, starts requests and polls them with WaitDone until they finish, then checks status,
 * body and error. Two kinds of ending are kept apart: an answer, even a 500, has a status and no
 * error text, while a request without a usable answer has status 0 and a reason. Gate lets a
 * handler hold its answer back, which makes timeouts and cancellation repeatable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace klonky {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Polls as a frame loop would; the bound only keeps a broken client from hanging the run.
bool WaitDone(const HttpRequest& request) {
    // Sleeping a millisecond between looks leaves the processor to the client and server threads.
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(1ms))
        if (request.Done()) return true;
    return false;
}

// A handler that holds its answer back until the test lets it go.
class Gate {
  public:
    void Hold() {
        std::unique_lock lock(mutex);
        // The predicate is tested before waiting, so a handler that arrives after Open() passes
        // straight through. The limit keeps a forgotten gate from blocking a server thread for
        // good.
        opened.wait_for(lock, 30s, [this] { return open; });
    }
    void Open() {
        {
            // Changing the flag under the mutex means a waiter cannot miss it between its test and
            // its sleep. The lock is released before the notification, so a woken thread can take
            // it at once.
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }

  private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // The gate has to open first. Stopping the server waits for its running handlers, and one
    // still held would delay that until the gate's own limit.
    ~HttpClientTest() override {
        gate.Open();
        server.Stop();
    }
    // Declared before the server, so it is destroyed after the server whose handlers use it.
    Gate gate;
    LoopbackServer server;
};

TEST_F(HttpClientTest, GetAndPostCarryTheirBodiesBothWays) {
    server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi there", "text/plain");
    });
    server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // Joins the received type and body with a bar, so one comparison checks that both reached
        // the server.
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    HttpClient client;
    auto get = client.Get(server.Url("/hello"));
    auto post = client.Post(server.Url("/echo"), R"({"a":1})", "application/json");
    ASSERT_TRUE(WaitDone(*get));
    ASSERT_TRUE(WaitDone(*post));
    EXPECT_TRUE(get->Succeeded());
    EXPECT_EQ(get->Status(), 200);
    EXPECT_EQ(get->Body(), "hi there");
    EXPECT_EQ(get->Error(), "");
    EXPECT_EQ(post->Body(), R"(application/json|{"a":1})");
}

TEST_F(HttpClientTest, AServerErrorIsAnAnswerNotAFailureToConnect) {
    server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    HttpClient client;
    auto request = client.Get(server.Url("/broken"));
    ASSERT_TRUE(WaitDone(*request));
    // Succeeded() is false although the status, body and empty error show that an answer arrived.
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 500);
    EXPECT_EQ(request->Body(), "oops");
    EXPECT_EQ(request->Error(), "");
}

TEST_F(HttpClientTest, NoAnswerIsAFailureWithAReason) {
    server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        gate.Hold();
        res.set_content("late", "text/plain");
    });
    server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // The length, 5000, is sent ahead of the body, so the client can know before reading it
        // that the cap of 4096 is passed.
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    // Without a length in advance the cap is met while the answer streams in.
    server.server.Get("/bigstream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::string chunk(1000, 'y');
            // Five pieces of 1000 bytes: the first four stay under the cap of 4096, and the fifth
            // goes over it.
            for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    // Each address redirects to the next lower one and /hop0 answers, so /hop3 takes three
    // redirects and /hop4 takes four. The number is captured by value because the handlers run
    // after the loop has ended.
    for (int hops = 0; hops < 5; ++hops) {
        server.server.Get("/hop" + std::to_string(hops),
                          [this, hops](const httplib::Request&, httplib::Response& res) {
                              if (hops == 0) return res.set_content("arrived", "text/plain");
                              res.set_redirect(server.Url("/hop" + std::to_string(hops - 1)));
                          });
    }
    // A port that was free a moment ago and has nothing listening now.
    std::string refused;
    {
        LoopbackServer gone;
        refused = gone.Url("/");
    }

    HttpOptions options;
    // Short enough for the held /slow answer to run into it.
    options.totalTimeoutMs = 300;
    options.maxBodyBytes = 4096;
    HttpClient client(options);
    struct Case {
        std::string what, url, error;
    };
    // Some fragments leave out the first letter so that they match with either capitalisation:
    // "onnect" is found in both "Connect" and "connect".
    const std::vector<Case> cases = {
        {"past the total timeout", server.Url("/slow"), "timed out"},
        {"a body over the cap", server.Url("/big"), "larger than 4096 bytes"},
        {"a streamed body over the cap", server.Url("/bigstream"), "larger than 4096 bytes"},
        {"a refused connection", refused, "onnect"},
        {"a fourth redirect", server.Url("/hop4"), "edirect"},
        {"a scheme other than http", "file:///etc/hostname", "rotocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = client.Get(c.url);
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), 0);
        EXPECT_EQ(request->Body(), "");
        EXPECT_THAT(request->Error(), HasSubstr(c.error));
    }
    // The same client, after all those failures, still completes a request that follows the
    // largest number of redirects it accepts.
    auto threeHops = client.Get(server.Url("/hop3"));
    ASSERT_TRUE(WaitDone(*threeHops));
    EXPECT_EQ(threeHops->Body(), "arrived");
}

TEST_F(HttpClientTest, QuittingCancelsWhatIsInFlightAndWhatWaits) {
    // Set on a server thread and read on the test's thread, so it has to be atomic.
    std::atomic<bool> answering = false;
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        answering = true;
        gate.Hold();
        res.set_content("late", "text/plain");
    });
    // Declared outside the block so that the results can still be read after the client is gone.
    std::shared_ptr<const HttpRequest> inFlight, waiting;
    {
        HttpClient client;
        inFlight = client.Get(server.Url("/slow"));
        waiting = client.Get(server.Url("/slow"));
        // Destroyed while the server holds the first answer back.
        for (int i = 0; i < 30000 && !answering; ++i) std::this_thread::sleep_for(1ms);
        // Without this the client might be destroyed before the request reached the server, and
        // cancelling a request in flight would go untested.
        ASSERT_TRUE(answering);
    }
    // The gate is still closed, so neither request can have received an answer. Both must have
    // been finished by the client's destruction.
    for (const auto* request : {inFlight.get(), waiting.get()}) {
        EXPECT_TRUE(request->Done());
        EXPECT_EQ(request->Error(), "cancelled");
        EXPECT_EQ(request->Status(), 0);
    }
}

}  // namespace
}  // namespace klonky
