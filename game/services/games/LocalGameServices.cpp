/*
 * Plays the games service locally, with unlock times and best scores held as preferences keyed by
 * achievement title or leaderboard name. Unlocking and posting scores require SignIn() first,
 * while UnlockedAt() and BestScore() read the stored values without it. "Not there yet" is a
 * special value in both cases: the minimum date, or text that is not a number.
 */
#include "game/services/games/LocalGameServices.h"

#include <charconv>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsString.h"
#include "game/services/achievements/KrAchievementID.h"

namespace klonky {
namespace {

// One preference per key for the whole run: the save registry keeps every one it is given.
template <typename Pref, typename T>
Pref& PrefFor(std::string_view prefix, const std::string& name, T fallback) {
    // Each preference type has its own map. Entries are not erased, so the returned references
    // stay valid, and the fallback matters only when a key is first asked for.
    static std::map<std::string, std::shared_ptr<Pref>, std::less<>> prefs;
    std::string key = std::string(prefix) + name;
    auto found = prefs.find(key);
    if (found == prefs.end()) found = prefs.emplace(key, Pref::Make(key, fallback)).first;
    return *found->second;
}

LocalPrefsDateTime& UnlockTime(const KrAchievementID& id) {
    return PrefFor<LocalPrefsDateTime>(LocalGameServices::UNLOCKED_AT_KEY, id.Title,
                                       DateTime::MinValue());
}

LocalPrefsString& BestScoreText(const KrLeaderboardID& id) {
    return PrefFor<LocalPrefsString>(LocalGameServices::BEST_SCORE_KEY, id.Name, std::string());
}

}  // namespace

const FieldList<LocalGameServices>& LocalGameServices::Fields() {
    static const FieldList<LocalGameServices> fields{};
    return fields;
}

void LocalGameServices::SignIn() {
    isSignedIn = true;
    signInFinished = true;
    Log::Info("GameServices - succeeded?: True");
}

void LocalGameServices::SignOut() {
    // signInFinished keeps its value from SignIn(), so IsSignedIn() is the one that tells the
    // present state.
    isSignedIn = false;
}

bool LocalGameServices::UnlockAchievement(const KrAchievementID& id) {
    if (!isSignedIn) return false;
    LocalPrefsDateTime& time = UnlockTime(id);
    // A repeated unlock skips this block: the first time stands, no event is raised, and the
    // answer is still true.
    if (time.Value() == DateTime::MinValue()) {
        // Stored before the event, so a listener that calls UnlockedAt() already finds the time.
        time.SetValue(Clock::Now());
        AchievementUnlocked.Invoke(id);
    }
    return true;
}

std::optional<DateTime> LocalGameServices::UnlockedAt(const KrAchievementID& id) {
    DateTime time = UnlockTime(id).Value();
    if (time == DateTime::MinValue()) return std::nullopt;
    return time;
}

void LocalGameServices::UpdateLeaderboard(const KrLeaderboardID& id, int64_t score) {
    if (!isSignedIn) {
        Log::Warning("Score not posted to leaderboard");
        return;
    }
    // An equal score does not rewrite the store. With nothing stored, BestScore() gives the lowest
    // value, so a first score of 0 or even -5 is kept.
    if (score > BestScore(id)) BestScoreText(id).SetValue(std::to_string(score));
    Log::Info("Score posted to leaderboard successfully");
}

int64_t LocalGameServices::BestScore(const KrLeaderboardID& id) {
    std::string text = BestScoreText(id).Value();
    int64_t best = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), best);
    // The whole text must be a number: "120" gives 120, while "" and "12x" count as no score.
    if (error != std::errc() || end != text.data() + text.size()) return INT64_MIN;
    return best;
}

void LocalGameServices::ShowAchievements() {
    if (!isSignedIn) return;
    AchievementsRequested.Invoke();
}

}  // namespace klonky
