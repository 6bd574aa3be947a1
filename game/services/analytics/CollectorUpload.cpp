/*
 * Drives delivery as a small state machine that Step() advances without blocking: either a request
 * is in flight and is polled, or the next batch is due once nextTry has passed. Outbox keeps an
 * undelivered batch on disk and returns it again from NextBatch(), so a retry needs no copy of the
 * body here.
 */
#include "game/services/analytics/CollectorUpload.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace klonky {

namespace {

CollectorUpload::TimePoint After(CollectorUpload::TimePoint now, double seconds) {
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds));
}

}  // namespace

CollectorUpload::CollectorUpload(std::string to, Outbox& box, UploadTimings times, HttpOptions http)
    : address(std::move(to)),
      outbox(box),
      timings(times),
      client(http),
      retryDelay(times.firstRetrySeconds) {}

void CollectorUpload::Step(TimePoint now) {
    if (inFlight) {
        if (!inFlight->Done()) return;
        if (inFlight->Succeeded()) {
            outbox.Delivered(inFlightId);
            // A success ends the run of failures, so the next failure starts from the shortest
            // wait again.
            retryDelay = timings.firstRetrySeconds;
            nextTry = After(now, timings.batchEverySeconds);
        } else {
            std::string why = inFlight->Error().empty()
                                  ? "answered " + std::to_string(inFlight->Status())
                                  : inFlight->Error();
            Log::Warning("Analytics: the collector did not take batch " + inFlightId + " (" + why +
                         "); trying again in " + std::to_string(retryDelay) + " s");
            nextTry = After(now, retryDelay);
            // Doubled after use, so with the default timings the waits run 2, 4, 8 and so on to
            // 256, then stay at 300 seconds.
            retryDelay = std::min(retryDelay * 2, timings.lastRetrySeconds);
        }
        inFlight.reset();
        return;
    }
    if (now < nextTry) return;
    std::optional<OutboxBatch> batch = outbox.NextBatch();
    if (!batch) {
        nextTry = After(now, timings.batchEverySeconds);
        return;
    }
    inFlightId = batch->id;
    inFlight = client.Post(address, std::move(batch->body), "application/json");
}

}  // namespace klonky
