#pragma once
// The house adverts: the feed downloaded from the configured link, kept with every advert's
// picture under HouseAds/ of the data directory so they also work offline, grouped into named
// slots that rotate. One per process, made by the service registry; downloads go through the
// game's HTTP client and are polled by routines, one feed and one picture at a time.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "game/services/houseads/KrHouseAd.h"
#include "game/services/houseads/KrHouseAdSlot.h"

namespace klonky {

template <typename T>
class FieldList;

struct HouseAdSettings {
    // Where HouseAds/ lives; empty: the folder set with UseDataDirectory.
    std::filesystem::path dataDirectory;
    // The feed link; none: "HouseAds/AndroidLink" of the configuration document.
    std::optional<std::string> link;
    double downloadWaitSeconds = 2.0;
    HttpOptions http;
};

class KrHouseAdManager final : public Behaviour<KrHouseAdManager> {
  public:
    static constexpr int MINUTES_BEFORE_XML_REFRESH = 60;
    static constexpr const char* LAST_UPDATE_KEY = "TimeOfLastAdvertUpdate";
    static constexpr const char* XML_KEY = "HOUSEADXML";
    static constexpr const char* LINK_KEY = "HouseAds/AndroidLink";
    static constexpr const char* CACHE_FILE = "advertCache.xml";
    // How long a picture that failed waits before it is asked for again.
    static constexpr double RETRY_SECONDS = 30.0;

    // The data directory the managers made from now on keep their cache in; the app names it
    // once the save is open.
    static void UseDataDirectory(std::filesystem::path dataDir);

    KrHouseAdManager();
    ~KrHouseAdManager() override;
    static const FieldList<KrHouseAdManager>& Fields();

    // Loads the cached feed, then downloads a new one when forced or when a refresh is due.
    void GetXMLFromServer(bool force);
    // The slot's next advert; none before the first download attempt has ended.
    std::shared_ptr<KrHouseAd> GetAdFromSlot(const std::string& slot);

    // Raised when a feed text has been taken in.
    Event<> AdvertDataUpdated;
    // Raised with the slot id when an advert's picture is available.
    Event<const std::string&> AdvertImageDownloaded;
    // Called after each feed download attempt.
    std::function<void()> OnAdsFetched;

    const std::vector<std::shared_ptr<KrHouseAd>>& AdvertList() const { return advertList; }
    bool IsDownloadingFeed() const { return isDownloadingNewXML; }
    bool IsDownloadingImage() const { return isDownloadingImage; }
    std::filesystem::path CachePath() const;

    void Update() override;

    HouseAdSettings settings;

  private:
    std::string Link() const;
    HttpClient& Http();
    bool RefreshDue() const;
    void LoadCache();
    // Merges a feed text into the advert list; false, logged, when it does not read.
    bool TakeIn(const std::string& xml);
    void TakeDownloadedFeed(const std::string& body);
    std::optional<std::filesystem::path> PicturePath(const KrHouseAd& advert) const;
    std::shared_ptr<const HouseAdPicture> LocalPicture(const KrHouseAd& advert) const;
    Routine DownloadXml();
    Routine DownloadImage(std::shared_ptr<KrHouseAd> advert);
    KrHouseAdSlot& BuildSlot(const std::string& slot);

    std::vector<std::shared_ptr<KrHouseAd>> advertList;
    std::string xmlSrc;
    bool isDownloadingNewXML = false;
    bool isDownloadingImage = false;
    std::optional<std::vector<KrHouseAdSlot>> adSlots;
    std::map<std::shared_ptr<KrHouseAd>, double> retryAt;  // frame time of the next try
    std::unique_ptr<HttpClient> http;
};

}  // namespace klonky
