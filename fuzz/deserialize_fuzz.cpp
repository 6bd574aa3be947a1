// Arbitrary bytes into GameSaveData::DeserializeData, the reader for blobs that come back from
// the games service. Beyond surviving: a turned-down blob changes nothing, and an accepted one,
// written back out, reads back to the same entries and the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/game/Game.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/LocalPrefsString.h"

namespace {

using namespace klonky;

void Require(bool holds) {
    if (!holds) std::abort();
}

struct Harness {
    Harness() {
        Log::SetConsoleLevel(LogLevel::Error);
        game.GetScene().CreateObject("GameSaveData").AddComponent<GameSaveData>();
        // A few registered preferences, so an accepted blob runs the preference pass for real.
        LocalPrefsInt::Make("FuzzInt", 3);
        LocalPrefsBool::Make("FuzzFlag", true);
        LocalPrefsString::Make("FuzzText", "text");
        LocalPrefsDateTime::Make("FuzzDate", DateTime::FromCivil(2020, 1, 2, 3, 4, 5));
    }
    Game game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    GameSaveData& save = Singleton<GameSaveData>::Instance();
    save.ClearData();
    save.SaveEntry("Kept", 5);
    const std::vector<GameSaveEntry> before = save.SavedData();
    const bool hadCloudData = GameSaveData::HasCloudData();
    const bool hadLoaded = GameSaveData::CloudSavesLoaded();

    std::span<const uint8_t> blob(data, size);
    if (!save.DeserializeData(blob).IsOk()) {
        Require(save.SavedData() == before);
        Require(GameSaveData::HasCloudData() == hadCloudData);
        Require(GameSaveData::CloudSavesLoaded() == hadLoaded);
        return 0;
    }
    Require(GameSaveData::CloudSavesLoaded());

    const std::vector<GameSaveEntry> read = save.SavedData();
    const std::vector<uint8_t> written = save.SerializeData();
    Require(save.DeserializeData(written).IsOk());
    Require(save.SavedData() == read);
    Require(save.SerializeData() == written);
    return 0;
}
