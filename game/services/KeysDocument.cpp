#include "game/services/KeysDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/content/ContentObject.h"

namespace klonky {
namespace {

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void RequireTexts(const ContentObject& o, std::initializer_list<std::string_view> fields) {
    o.RejectUnknownFields(fields);
    for (std::string_view field : fields) o.Required<std::string>(field);
}

// The addresses are handed to the system's opener, so only web pages are accepted.
void RequireWebAddress(const ContentObject& o, std::string_view field) {
    std::string address = o.Required<std::string>(field);
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0)
        o.Fail(field, "must be an http:// or https:// address");
}

size_t CheckAchievements(const ContentObject& services) {
    std::vector<ContentObject> list = services.Objects("Achievements");
    for (ContentObject& a : list) {
        RequireTexts(a, {"Name", "Description", "Goal", "AndroidID", "iOSID", "OneRun", "Type"});
        a.Label(a.Required<std::string>("Name"));
        // The achievement members are all texts; the list reads these two as a whole number
        // and a boolean word, so they are checked here where the file can still be named.
        if (!ReadWholeNumber(a.Required<std::string>("Goal")))
            a.Fail("Goal", "must be a whole number written as text");
        if (!ReadBooleanWord(a.Required<std::string>("OneRun")))
            a.Fail("OneRun", "must be True or False written as text");
        // An unknown type would leave the achievement out of the list, unreachable.
        if (!ReadAchievementType(a.Required<std::string>("Type")))
            a.Fail("Type", "must name an achievement type");
    }
    return list.size();
}

size_t CheckLeaderboards(const ContentObject& services) {
    std::vector<ContentObject> list = services.Objects("Leaderboards");
    for (ContentObject& board : list) {
        RequireTexts(board, {"Name", "AndroidID", "iOSID"});
        board.Label(board.Required<std::string>("Name"));
    }
    return list.size();
}

}  // namespace

std::optional<int32_t> ReadWholeNumber(const std::string& text) {
    std::string number = Trimmed(text);
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ReadBooleanWord(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<AchievementType> ReadAchievementType(const std::string& text) {
    if (auto named = ACHIEVEMENT_TYPE_NAMES.Parse(text)) return named;
    std::optional<int32_t> value = ReadWholeNumber(text);
    if (value && *value >= 0 && *value < static_cast<int32_t>(ACHIEVEMENT_TYPE_NAMES.names.size()))
        return static_cast<AchievementType>(*value);
    return std::nullopt;
}

KeysDocument LoadKeysDocument(const std::filesystem::path& contentDir) {
    return CheckKeysDocument(Content::LoadJson(contentDir, KeysDocument::FILE));
}

KeysDocument CheckKeysDocument(nlohmann::json document) {
    KeysDocument keys;
    keys.Root = std::move(document);
    ContentObject root(keys.Root, {KeysDocument::FILE, ""});
    root.RejectUnknownFields({"GoogleAds", "HouseAds", "BaseLibrary", "GameServices", "Settings",
                              "Analytics", "NativeBridge", "Consent"});
    RequireTexts(
        root.Object("GoogleAds"),
        {"AndroidApplicationKey", "AndroidBannerKey", "IOSBannerKey", "AndroidInterstitialKey",
         "IOSInterstitialKey", "AndroidReviveVideoKey", "IOSReviveVideoKey"});
    ContentObject houseAds = root.Object("HouseAds");
    houseAds.RejectUnknownFields({"AndroidLink"});
    // Empty: no feed is asked for.
    if (!houseAds.Required<std::string>("AndroidLink").empty())
        RequireWebAddress(houseAds, "AndroidLink");
    RequireTexts(root.Object("BaseLibrary"), {"AndroidPackage"});
    ContentObject services = root.Object("GameServices");
    services.RejectUnknownFields({"Achievements", "Leaderboards"});
    keys.Achievements = CheckAchievements(services);
    keys.Leaderboards = CheckLeaderboards(services);
    ContentObject settings = root.Object("Settings");
    settings.RejectUnknownFields({"PrivacyPolicyURL", "TermsOfServiceURL", "SupportEmail"});
    RequireWebAddress(settings, "PrivacyPolicyURL");
    RequireWebAddress(settings, "TermsOfServiceURL");
    // It ends up after "mailto:" with a query behind it: one '@' and nothing that starts a
    // query or a second recipient.
    std::string mail = settings.Required<std::string>("SupportEmail");
    if (std::count(mail.begin(), mail.end(), '@') != 1 ||
        mail.find_first_of("?&,;: \t") != std::string::npos)
        settings.Fail("SupportEmail", "must be one plain e-mail address");
    // Empty: events stay on this machine.
    ContentObject analytics = root.Object("Analytics");
    analytics.RejectUnknownFields({"CollectorAddress"});
    if (!analytics.Required<std::string>("CollectorAddress").empty())
        RequireWebAddress(analytics, "CollectorAddress");
    // The store page to rate the game on: a web page, with the package name put in.
    ContentObject bridge = root.Object("NativeBridge");
    bridge.RejectUnknownFields({"RatePageTemplate", "AppPageTemplate"});
    RequireWebAddress(bridge, "RatePageTemplate");
    RequireWebAddress(bridge, "AppPageTemplate");
    // Where the player's location is asked before adverts may be personalised; empty: never
    // asked, so the question comes before the first results.
    ContentObject consent = root.Object("Consent");
    consent.RejectUnknownFields({"LocationEndpoint"});
    if (!consent.Required<std::string>("LocationEndpoint").empty())
        RequireWebAddress(consent, "LocationEndpoint");
    return keys;
}

std::string DescribeKeysDocument(const KeysDocument& keys) {
    return std::to_string(keys.Achievements) + " achievements, " +
           std::to_string(keys.Leaderboards) + " leaderboards";
}

}  // namespace klonky
