#pragma once
// Sends the outbox's batches to the collector, one at a time, from the HTTP client's worker;
// the main thread steps it every frame. A batch leaves the outbox only on a 2xx answer; any
// other outcome waits and sends the same batch again, the wait doubling up to a cap.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "game/services/analytics/Outbox.h"

namespace klonky {

struct UploadTimings {
    // Between two delivered batches, so that events gather into batches.
    double batchEverySeconds = 10;
    double firstRetrySeconds = 2;
    double lastRetrySeconds = 300;
};

class CollectorUpload {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    CollectorUpload(std::string address, Outbox& outbox, UploadTimings timings,
                    HttpOptions http = {});
    void Step(TimePoint now);

  private:
    std::string address;
    Outbox& outbox;
    UploadTimings timings;
    HttpClient client;
    std::shared_ptr<const HttpRequest> inFlight;
    std::string inFlightId;
    TimePoint nextTry{};
    double retryDelay;
};

}  // namespace klonky
