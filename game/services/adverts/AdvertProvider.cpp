/*
 * Supplies a starting set of advert events that logs loading and failure, leaving opening, closed
 * and rewarded empty.
 */
#include "game/services/adverts/AdvertProvider.h"

#include "engine/core/Log.h"

namespace klonky {

AdvertEvents LoggedLoadEvents() {
    AdvertEvents events;
    events.loaded = [] { Log::Info("Google ads: Ad Loaded"); };
    events.failed = [](const std::string& message) {
        Log::Info("Google ads: Ad failed to load - error: " + message);
    };
    return events;
}

}  // namespace klonky
