/*
 * Fetches house adverts as an XML feed, merges them into one shared list and hands them out by
 * slot name. GetXMLFromServer takes in the cached feed first and may then start DownloadXml, which
 * merges the newest text and empties the slot table. Outside a feed download, Update starts
 * DownloadImage for active adverts that lack a picture, one at a time. Two flags keep each routine
 * single: each is set before the routine's first wait and cleared before its closing callback.
 * Slots are built from the list when asked for, so they hold the adverts known at that moment.
 */
#include "game/services/houseads/KrHouseAdManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/services/PluginInterface.h"
#include "game/services/houseads/HouseAdFeed.h"
#include "game/services/houseads/HouseAdFiles.h"

namespace klonky {
namespace fs = std::filesystem;
namespace {

// A function-local static is built at its first use, so it does not depend on the order in which
// other files' statics are built.
fs::path& SharedDataDirectory() {
    static fs::path directory;
    return directory;
}

// The routine's frame holds the request; the wait only looks at it. (A co_await temporary that
// owned a share of it is destroyed twice by some compilers.)
std::function<bool()> Finished(const HttpRequest& request) {
    return [&request] { return request.Done(); };
}

// The request's own error text comes first; without one the status is all there is to report, as
// in "HTTP 404".
std::string TransferError(const HttpRequest& request) {
    if (!request.Error().empty()) return request.Error();
    return "HTTP " + std::to_string(request.Status());
}

}  // namespace

void KrHouseAdManager::UseDataDirectory(fs::path dataDir) {
    SharedDataDirectory() = std::move(dataDir);
}

KrHouseAdManager::KrHouseAdManager() = default;
KrHouseAdManager::~KrHouseAdManager() = default;

const FieldList<KrHouseAdManager>& KrHouseAdManager::Fields() {
    static const FieldList<KrHouseAdManager> fields{};
    return fields;
}

// Worked out afresh at each call, so a manager with no directory of its own follows a later
// UseDataDirectory. An empty result means there is no disk cache, and callers test for it before
// they read or write.
fs::path KrHouseAdManager::CachePath() const {
    const fs::path& dataDir =
        settings.dataDirectory.empty() ? SharedDataDirectory() : settings.dataDirectory;
    if (dataDir.empty()) return {};
    return dataDir / "HouseAds";
}

std::optional<fs::path> KrHouseAdManager::PicturePath(const KrHouseAd& advert) const {
    fs::path folder = CachePath();
    std::optional<std::string> name = advert.PictureFileName();
    if (folder.empty() || !name) return std::nullopt;
    return folder / *name;
}

// A link that is set but empty still overrides the configuration; the unforced refresh is then
// never started.
std::string KrHouseAdManager::Link() const {
    return settings.link ? *settings.link : PluginInterface::GetKey(LINK_KEY);
}

// The client is made at the first request, so settings.http can still be filled in after the
// manager is constructed.
HttpClient& KrHouseAdManager::Http() {
    if (!http) http = std::make_unique<HttpClient>(settings.http);
    return *http;
}

// Only the unforced path needs a link. A forced download starts without one; the routine then logs
// the lack and still finishes with OnAdsFetched.
void KrHouseAdManager::GetXMLFromServer(bool force) {
    LoadCache();
    if (force || (RefreshDue() && !Link().empty())) StartRoutine(DownloadXml());
}

bool KrHouseAdManager::RefreshDue() const {
    if (!Store::HasInstance()) return true;
    std::string last = Store::Instance().GetString(LAST_UPDATE_KEY);
    std::optional<DateTime> when = DateTime::Parse(last);
    // A text that does not read back as a time is no time at all.
    if (!when) return true;
    // Dividing by 60.0 keeps the fraction: 59.5 minutes is not yet due, exactly 60 is.
    return Clock::Now().SecondsSince(*when) / 60.0 >= MINUTES_BEFORE_XML_REFRESH;
}

// Text read from disk replaces xmlSrc; if there is none, whatever xmlSrc already holds from an
// earlier call is used again.
void KrHouseAdManager::LoadCache() {
    const fs::path folder = CachePath();
    if (!folder.empty())
        if (std::optional<std::string> text = HouseAdFiles::ReadText(folder / CACHE_FILE))
            xmlSrc = std::move(*text);
    if (xmlSrc.empty()) {
        Log::Info("KrHouseAdManager: XML Cache Not Found.");
        return;
    }
    // A cache spoilt on disk holds no adverts; the next download replaces it.
    if (!TakeIn(xmlSrc)) {
        xmlSrc.clear();
        return;
    }
    AdvertDataUpdated.Invoke();
    // Walks a copy of the list, so a handler that causes a merge cannot invalidate the iteration.
    // The adverts themselves are shared, so pictures set here show in advertList too.
    for (const std::shared_ptr<KrHouseAd>& advert : std::vector(advertList)) {
        if (!advert->Picture) advert->Picture = LocalPicture(*advert);
        AdvertImageDownloaded.Invoke(advert->SlotId);
    }
}

bool KrHouseAdManager::TakeIn(const std::string& xml) {
    std::optional<std::vector<KrHouseAd>> feed = HouseAdFeed::Read(xml);
    if (!feed) {
        Log::Error(
            "KrHouseAdManager: the advert feed cannot be read; the adverts stay as they were");
        return false;
    }
    HouseAdFeed::Merge(advertList, std::move(*feed));
    return true;
}

// A picture with no path or no file gives null silently, since it has just not been fetched yet. A
// file that exists but cannot be read or decoded is logged, and DownloadImage then goes on to the
// network as if it were absent.
std::shared_ptr<const HouseAdPicture> KrHouseAdManager::LocalPicture(
    const KrHouseAd& advert) const {
    std::optional<fs::path> file = PicturePath(advert);
    if (!file || !fs::exists(*file)) return nullptr;
    std::optional<std::string> bytes = HouseAdFiles::ReadText(*file);
    std::shared_ptr<const HouseAdPicture> picture = bytes ? HouseAdFiles::Decode(*bytes) : nullptr;
    if (!picture)
        Log::Error("KrHouseAdManager.GetLocalImage() - Error loading image: " + file->string());
    return picture;
}

Routine KrHouseAdManager::DownloadXml() {
    if (isDownloadingNewXML) co_return;
    // Set before the first wait, so a second routine started meanwhile ends at the check above.
    isDownloadingNewXML = true;
    co_await Seconds(settings.downloadWaitSeconds);
    const std::string link = Link();
    Log::Info("HouseAdUrls.GetUrlForCurrentPlatform() = " + link);
    const std::string address = link + "/true";
    if (link.empty()) {
        Log::Error("KrHouseAdManager: Xml download string was empty");
    } else {
        std::shared_ptr<const HttpRequest> request = Http().Get(address);
        co_await WaitUntil(Finished(*request));
        if (!request->Succeeded())
            Log::Error("Xml Download Error(" + address + "): " + TransferError(*request));
        else
            TakeDownloadedFeed(request->Body());
    }
    Log::Info("XML = " + xmlSrc);
    // Runs after failures too: xmlSrc then still holds the cached text, which is merged once more.
    // After a good download it is the new text, stored by TakeDownloadedFeed.
    if (!xmlSrc.empty())
        TakeIn(xmlSrc);
    else
        Log::Error("Advert XML source was empty! From link: " + address);
    // Slots built earlier hold the old adverts, so the table is emptied and each slot is rebuilt
    // when next asked for. This and the flag come before OnAdsFetched, so the callback can ask for
    // adverts or start another download.
    adSlots.emplace();
    isDownloadingNewXML = false;
    if (OnAdsFetched) OnAdsFetched();
}

void KrHouseAdManager::TakeDownloadedFeed(const std::string& body) {
    // A feed that does not read is not taken: the cached one stays in use and on disk, and the
    // next start asks again.
    if (!HouseAdFeed::Read(body)) {
        Log::Error(
            "KrHouseAdManager: the downloaded advert feed cannot be read; keeping the "
            "cached one");
        return;
    }
    // From here the text is known to parse. The update time is stored only on this path, so a
    // failed download leaves the refresh as due as it was.
    xmlSrc = body;
    if (Store::HasInstance()) {
        Store& store = Store::Instance();
        store.SetString(LAST_UPDATE_KEY, Clock::Now().ToText());
        store.Save();
        store.SetString(XML_KEY, xmlSrc);
    }
    Log::Info("KrHouseAdManager xml = " + xmlSrc);
    const fs::path folder = CachePath();
    if (!folder.empty()) HouseAdFiles::WriteText(folder / CACHE_FILE, xmlSrc);
    AdvertDataUpdated.Invoke();
}

// Starts at most one picture per call. An advert still waiting after a failure is passed over, so
// it does not hold up those behind it in the list.
void KrHouseAdManager::Update() {
    if (isDownloadingNewXML || isDownloadingImage || advertList.empty()) return;
    const double now = Time::Elapsed();
    for (const std::shared_ptr<KrHouseAd>& advert : advertList) {
        if (!advert->Active || advert->Picture) continue;
        auto waiting = retryAt.find(advert);
        if (waiting != retryAt.end() && waiting->second > now) continue;
        StartRoutine(DownloadImage(advert));
        return;
    }
}

// The advert is taken by value: the routine's frame then owns a share of it, and it outlives the
// wait even if a merge drops it from the list.
Routine KrHouseAdManager::DownloadImage(std::shared_ptr<KrHouseAd> advert) {
    if (isDownloadingImage || !advert->Active || advert->Picture) co_return;
    isDownloadingImage = true;
    retryAt.erase(advert);
    // The disk copy is tried first, so a picture fetched in an earlier run needs no request.
    if (std::shared_ptr<const HouseAdPicture> local = LocalPicture(*advert)) {
        advert->Picture = std::move(local);
        isDownloadingImage = false;
        AdvertImageDownloaded.Invoke(advert->SlotId);
        co_return;
    }
    std::shared_ptr<const HttpRequest> request = Http().Get(advert->ImageURL);
    co_await WaitUntil(Finished(*request));
    std::shared_ptr<const HouseAdPicture> picture;
    if (!request->Succeeded()) {
        Log::Error("Image Download error: " + TransferError(*request));
    } else if (!(picture = HouseAdFiles::Decode(request->Body()))) {
        Log::Error("Image Download error: the picture of " + advert->ImageURL +
                   " does not decode or is too small");
    }
    isDownloadingImage = false;
    // A failure at 12.0 seconds is noted as 42.0, and Update passes the advert over until the
    // elapsed time reaches that.
    if (!picture) {
        // Not every frame: a broken picture would be asked for again and again.
        retryAt[advert] = Time::Elapsed() + RETRY_SECONDS;
        co_return;
    }
    // Set before the event is raised, so a handler that looks the advert up finds its picture.
    advert->Picture = picture;
    if (std::optional<fs::path> file = PicturePath(*advert))
        HouseAdFiles::WritePicture(*file, *picture);
    AdvertImageDownloaded.Invoke(advert->SlotId);
}

std::shared_ptr<KrHouseAd> KrHouseAdManager::GetAdFromSlot(const std::string& slot) {
    if (!adSlots) {
        adSlots.emplace();
        return nullptr;
    }
    // Names are compared exactly, case included, so each distinct text asked for gets its own slot
    // with its own place in the rotation.
    for (KrHouseAdSlot& known : *adSlots)
        if (known.Name == slot) return known.GetNextAdvert();
    return BuildSlot(slot).GetNextAdvert();
}

// Needs adSlots to hold a table, which GetAdFromSlot sees to. The returned reference lasts only
// until the next slot is pushed, so it is used at once and not kept.
KrHouseAdSlot& KrHouseAdManager::BuildSlot(const std::string& slot) {
    const auto lower = [](std::string text) {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // cast through unsigned char.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const bool askedForFallBack = lower(slot).find("fallback") != std::string::npos;
    KrHouseAdSlot built(slot);
    for (const std::shared_ptr<KrHouseAd>& advert : advertList) {
        // The name asked for may be any part of the advert's id, in matching case: "Main" takes in
        // "MainTop" and, but for the next test, "MainFallBack".
        if (advert->SlotId.find(slot) == std::string::npos) continue;
        // A fallback advert serves only a fallback slot.
        if (!askedForFallBack && lower(advert->SlotId).find("fallback") != std::string::npos)
            continue;
        // A default advert stays out of the rotation, and a later one replaces an earlier one. A
        // slot with nothing but a default therefore serves nothing.
        if (advert->DefaultAd)
            built.DefaultAdvert = advert;
        else
            built.AddAdvert(advert);
    }
    // Adverts listed as A, B, C are served C, B, A.
    built.Reverse();
    adSlots->push_back(std::move(built));
    return adSlots->back();
}

}  // namespace klonky
