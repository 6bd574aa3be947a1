#pragma once
// The game's one HTTP client: requests queue for a single worker thread, and the main thread
// polls a request's handle frame by frame (a routine can WaitUntil its Done()). Every request
// has a connect and a total timeout and a cap on the answer's size, follows at most 3
// redirects to http or https only, and verifies HTTPS certificates. Destroying the client
// cancels what is queued and aborts what is in flight, so quitting never waits on the network.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace klonky {

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    size_t maxBodyBytes = 4 * 1024 * 1024;
};

// What the main thread reads of one request. Status, body and error are fixed once Done().
class HttpRequest {
  public:
    bool Done() const { return done.load(std::memory_order_acquire); }
    // The HTTP status of the answer, 0 when none came (refused, timed out, cancelled, too big).
    long Status() const { return status; }
    // True for an answer with a 2xx status.
    bool Succeeded() const { return Done() && status >= 200 && status < 300; }
    const std::string& Body() const { return body; }
    // Why no answer came; empty when one did (whatever its status).
    const std::string& Error() const { return error; }

  private:
    friend class HttpClient;
    std::string method, url, requestBody, contentType;
    long status = 0;
    std::string body, error;
    std::atomic<bool> done = false;
};

class HttpClient {
  public:
    explicit HttpClient(HttpOptions settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Get(const std::string& url);
    std::shared_ptr<const HttpRequest> Post(const std::string& url, std::string body,
                                            const std::string& contentType);

  private:
    std::shared_ptr<const HttpRequest> Submit(std::shared_ptr<HttpRequest> request);
    void Work();
    void Perform(HttpRequest& request) const;

    HttpOptions options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<HttpRequest>> queue;
    std::atomic<bool> stopping = false;
    std::thread worker;
};

}  // namespace klonky
