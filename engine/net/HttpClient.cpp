/*
 * Runs HTTP transfers one after another on a single worker thread. Get and Post fill in a request
 * and give it to Submit, which queues it and wakes Work; Work takes it off the queue, lets Perform
 * run it through curl and then sets done. The caller's handle and the queue share one request
 * object, and done is the hand-over: the worker writes the results before it, the caller reads
 * them after. The mutex guards the queue, while stopping is atomic because Progress reads it
 * mid-transfer without the lock.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace klonky {
namespace {

constexpr long MAX_REDIRECTS = 3;

// The global curl setup runs once per process however many clients are made, and before the
// constructor starts its worker, so curl_easy_init there never has to do it.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string* body;
    size_t cap;
    bool overflowed = false;
    const std::atomic<bool>* stopping;
};

// The check comes before the append, so the body never grows past the cap. With a cap of 100 and
// 90 bytes held, a chunk of 10 is kept and one of 11 ends the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.body->size() + bytes > transfer.cap) {
        transfer.overflowed = true;
        return 0;  // curl stops the transfer with a write error
    }
    transfer.body->append(data, bytes);
    return bytes;
}

// Called often during a transfer: a non-zero answer aborts it, so quitting is quick.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(HttpOptions settings) : options(settings) {
    InitialiseCurlOnce();
    worker = std::thread([this] { Work(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that the worker cannot test the condition, miss the change and
        // then sleep through the wake-up.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    // The worker has been joined, so the queue needs no lock; marking the leftovers done keeps a
    // caller that still holds a handle from polling for ever.
    for (auto& request : queue) {
        request->error = "cancelled";
        request->done.store(true, std::memory_order_release);
    }
}

std::shared_ptr<const HttpRequest> HttpClient::Get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>();
    request->method = "GET";
    request->url = url;
    return Submit(std::move(request));
}

std::shared_ptr<const HttpRequest> HttpClient::Post(const std::string& url, std::string body,
                                                    const std::string& contentType) {
    auto request = std::make_shared<HttpRequest>();
    request->method = "POST";
    request->url = url;
    request->requestBody = std::move(body);
    request->contentType = contentType;
    return Submit(std::move(request));
}

std::shared_ptr<const HttpRequest> HttpClient::Submit(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(request);
    }
    wake.notify_one();
    return request;
}

void HttpClient::Work() {
    for (;;) {
        std::shared_ptr<HttpRequest> request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Tested before the queue is touched: what is still waiting stays there for the
            // destructor to cancel.
            if (stopping) return;
            request = std::move(queue.front());
            queue.pop_front();
        }
        Perform(*request);
        // Release pairs with the acquire in Done(), so a reader that sees true also sees the
        // finished status, body and error.
        request->done.store(true, std::memory_order_release);
    }
}

void HttpClient::Perform(HttpRequest& request) const {
    CURL* curl = curl_easy_init();
    if (!curl) {
        request.error = "the HTTP library could not start a transfer";
        return;
    }
    Transfer transfer{&request.body, options.maxBodyBytes, false, &stopping};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only web addresses, for the first request and every redirect: no file:// or others.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Timeouts without signals: this is not the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps only this pointer, so requestBody must stay unchanged until the transfer
        // ends; the explicit size lets it hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.requestBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.requestBody.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        // No "Expect: 100-continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &request.status);
    } else {
        request.body.clear();
        // Checked first, because an abort through Progress also comes back as a plain curl error.
        if (stopping)
            request.error = "cancelled";
        else if (transfer.overflowed || result == CURLE_FILESIZE_EXCEEDED)
            request.error =
                "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        else
            request.error = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace klonky
