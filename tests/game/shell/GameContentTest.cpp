/*
 * Checks that the game's content loads as shipped and that a mistake in it is refused with the
 * file, entry, field and problem named. Most tests are tables of BrokenCase: Refusal makes a fresh
 * copy of the content in a temporary folder, applies one change to one JSON file, loads the copy
 * and hands back the ContentError for comparison. The shipped files are only copied, not edited.
 * The tables do rely on their names, on the order of their lists and on some counts, so an edit to
 * the content can call for one here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/Content.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One mistake and the error it must lead to. The file and field are compared whole; the problem,
// and in most tests the entry, need only contain the text given.
struct BrokenCase {
    const char* what;
    std::string file;
    // Gets the root of the parsed file and alters it in place.
    std::function<void(json&)> change;
    std::string entry;  // a part of the entry text
    std::string field;
    std::string problem;  // a part of the problem text
};

// A copy of the shipped content that each case breaks in one file.
class GameContentTest : public ::testing::Test {
  protected:
    // Only names the folder; a test fills it through FreshCopy. The process id keeps test
    // processes running at once apart.
    GameContentTest()
        : dir(fs::temp_directory_path() / ("klonky_game_content_" + std::to_string(::getpid()))) {}
    ~GameContentTest() override { fs::remove_all(dir); }

    // The old copy has to go first: it still holds the last case's change, and fs::copy without an
    // overwrite option reports an error for files that already exist.
    void FreshCopy() {
        fs::remove_all(dir);
        fs::copy(Content::DefaultDirectory(), dir, fs::copy_options::recursive);
    }
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        // A file name that does not exist gives the parser empty input, and it throws.
        json root = json::parse(std::ifstream(dir / file));
        change(root);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before it is loaded.
        std::ofstream(dir / file) << root.dump(1);
    }
    // Returns a reference into the list, so that assigning through it changes the file's tree. The
    // key should be one that every entry carries, because [] on an entry without it adds a null.
    static json& Named(json& list, const char* key, const std::string& name) {
        for (json& entry : list)
            if (entry[key] == name) return entry;
        // If the shipped content drops or renames the entry, the case stops here and does not go
        // on with nothing changed.
        throw std::logic_error("no entry " + name);
    }

    // The error loading a fresh copy with the case's change, which must be refused.
    ContentError Refusal(const BrokenCase& c) {
        FreshCopy();
        // Outside the try, so an edit that goes wrong is not taken for a refusal.
        Edit(c.file, c.change);
        try {
            LoadGameContent(dir);
        } catch (const ContentError& e) {
            // Only a ContentError counts as a refusal. Any other exception passes through and
            // gtest reports it as a failure.
            return e;
        }
        // ADD_FAILURE and not an ASSERT, which would need a function returning void. The empty
        // error returned next fails the caller's comparisons as well.
        ADD_FAILURE() << "the broken content was accepted";
        return ContentError("", "", "", "");
    }

    fs::path dir;
};

TEST_F(GameContentTest, TheShippedContentLoadsInOnePassStagesIncluded) {
    FreshCopy();
    GameContent content = LoadGameContent(dir);
    EXPECT_NE(content.stages.Find("Downtown"), nullptr);
    // The summary has to give the number of stages that the load found, so the two ways of reading
    // the folder must agree.
    EXPECT_THAT(ValidateGameContent(dir),
                ::testing::HasSubstr(std::to_string(content.stages.Stages.size()) + " stages, "));
}

// Names that point into another file (or another table of the same file) are checked at
// load, with the place of the name that does not resolve.
TEST_F(GameContentTest, AReferenceToAnUnknownNameIsRefusedWhereItIsWritten) {
    // Controllers are reported by position, so "First battle" has to stay first in its file and
    // "Bruiser" third. An unknown item is reported under the list's field, AIItems, not under the
    // Item inside it.
    const std::vector<BrokenCase> cases = {
        {"species naming an unknown move", "monsters/breeds.json",
         [](json& r) { Named(r["Species"], "Id", "Barney")["Moves"][2] = "moonwalk"; }, "(Barney)",
         "Moves", "\"moonwalk\" is not a move"},
        {"species naming an unknown rampage move", "monsters/breeds.json",
         [](json& r) { Named(r["Species"], "Id", "Barney")["RampageMove"] = "rampage_pink"; },
         "(Barney)", "RampageMove", "\"rampage_pink\" is not a move"},
        {"species evolving into an unknown species", "monsters/breeds.json",
         [](json& r) { Named(r["Species"], "Id", "Barney")["MonsterToEvolveTo"] = "Godzooky"; },
         "(Barney)", "MonsterToEvolveTo", "\"Godzooky\" is not another species"},
        {"move naming an unknown status effect", "monsters/moves.json",
         [](json& r) {
             Named(r["Moves"], "Id", "war_cry")["EffectOnMe"] = json::array({"Attack Upp"});
         },
         "(war_cry)", "EffectOnMe", "\"Attack Upp\" is not a status effect"},
        {"item naming an unknown status effect", "items/items.json",
         [](json& r) { Named(r["Items"], "Name", "Antidote")["StatusEffectOnEnemy"] = "Hiccups"; },
         "(Antidote)", "StatusEffectOnEnemy", "\"Hiccups\" is not a known status effect"},
        {"tutorial potion naming an unknown item", "items/items.json",
         [](json& r) { r["PotionPrefab"] = "Elixir"; }, "", "PotionPrefab",
         "\"Elixir\" is not a health potion"},
        {"controller naming an unknown item", "battle/enemy_ai.json",
         [](json& r) {
             Named(r["Controllers"], "Name", "Bruiser")["AIItems"][0]["Item"] = "Anvil";
         },
         "Controllers[2]", "AIItems", "\"Anvil\" is not an item"},
        {"controller naming an unknown move", "battle/enemy_ai.json",
         [](json& r) {
             Named(r["Controllers"], "Name", "First battle")["TutorialMove"] = "tail_wag";
         },
         "Controllers[0]", "TutorialMove", "\"tail_wag\" is not a move"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContentError e = Refusal(c);
        EXPECT_EQ(e.file, c.file);
        // An empty text is contained in any entry, so the potion case, whose field stands at the
        // file's root, leaves the entry unchecked.
        EXPECT_THAT(e.entry, ::testing::HasSubstr(c.entry));
        EXPECT_EQ(e.field, c.field) << e.what();
        EXPECT_THAT(e.problem, ::testing::HasSubstr(c.problem));
    }
}

TEST_F(GameContentTest, ABrokenDailyRewardDayIsRefusedWithItsPlace) {
    const char* file = "progression/daily_rewards.json";
    // Days count from 0: erase(13) takes out the fourteenth and leaves 13. Days[1] and Days[6]
    // have to be egg days in the shipped file, since one case adds coins to an egg and the other
    // turns the egg off.
    const std::vector<BrokenCase> cases = {
        {"a day short", file, [](json& r) { r["Days"].erase(13); }, "", "Days",
         "has 13 days; the panel shows 14"},
        {"coins and an egg", file, [](json& r) { r["Days"][1]["Coins"] = 5; }, "Days[1]", "Coins",
         "only there"},
        {"neither", file, [](json& r) { r["Days"][2] = json::object(); }, "Days[2]", "Coins",
         "must be given"},
        {"no coins", file, [](json& r) { r["Days"][3]["Coins"] = 0; }, "Days[3]", "Coins",
         "at least 1"},
        {"an egg day without its egg", file, [](json& r) { r["Days"][6]["Egg"] = false; },
         "Days[6]", "Egg", "must be true"},
        {"misspelt field", file,
         [](json& r) {
             // A braced list of name and value pairs becomes an object, here {"Coin": 275}, in
             // place of the whole day. The day then lacks Coins too, yet the error expected is the
             // one about the unknown name.
             r["Days"][4] = {{"Coin", 275}};
         },
         "Days[4]", "Coin", "is not a known field"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContentError e = Refusal(c);
        EXPECT_EQ(e.file, c.file);
        EXPECT_THAT(e.entry, ::testing::HasSubstr(c.entry));
        EXPECT_EQ(e.field, c.field) << e.what();
        EXPECT_THAT(e.problem, ::testing::HasSubstr(c.problem));
    }
}

TEST_F(GameContentTest, ABrokenStageIsRefusedWithItsPlace) {
    // The return type is spelt out because a plain lambda would return a copy, and the change
    // would be lost.
    auto firstStage = [](json& r) -> json& { return r["stages"][0]; };
    const std::vector<BrokenCase> cases = {
        // Misspelt names would otherwise leave the default in place without a word.
        {"misspelt stage field", "stages/stages.json",
         [&](json& r) { firstStage(r)["skyTopp"] = "#ffffff"; }, "stages[0] (Downtown)", "skyTopp",
         "is not a known field"},
        {"misspelt building field", "stages/stages.json",
         [&](json& r) { firstStage(r)["areas"][0]["buildings"][1]["flors"] = 3; },
         "stages[0] (Downtown).areas[0].buildings[1]", "flors", "is not a known field"},
        {"misspelt camera placement", "stages/stages.json",
         [&](json& r) {
             // The value is a proper set of three numbers, so the name alone is at fault.
             firstStage(r)["camera"]["standart"] = json::array({0, 1, 2});
         },
         "stages[0] (Downtown).camera", "standart", "is not a known field"},
        // A sign or a space once passed for a hex digit.
        {"signed colour", "stages/stages.json", [&](json& r) { firstStage(r)["road"] = "#-12345"; },
         "stages[0] (Downtown)", "road", "must be a colour"},
        {"colour with a space", "stages/stages.json",
         [&](json& r) { firstStage(r)["ground"] = "# 12345"; }, "stages[0] (Downtown)", "ground",
         "must be a colour"},
        {"unknown building style", "stages/stages.json",
         [&](json& r) { firstStage(r)["scenery"][0]["style"] = "Igloo"; },
         "stages[0] (Downtown).scenery[0]", "style", "\"Igloo\" is not a building style"},
        {"area without a place", "stages/stages.json",
         [&](json& r) {
             // Two numbers where a place needs three.
             firstStage(r)["areas"][1]["origin"] = json::array({0, 0});
         },
         "stages[0] (Downtown).areas[1]", "origin", "must be three numbers"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContentError e = Refusal(c);
        EXPECT_EQ(e.file, c.file);
        // Compared whole, unlike in the other tests: the entry must spell the path down to the
        // nested item, such as areas[0] and then buildings[1] for the second building of the first
        // area.
        EXPECT_EQ(e.entry, c.entry);
        EXPECT_EQ(e.field, c.field) << e.what();
        EXPECT_THAT(e.problem, ::testing::HasSubstr(c.problem));
    }
}

// Each screen's settings: an unknown screen or music, a field left out, a screen missing.
TEST_F(GameContentTest, ABrokenScreenSettingIsRefusedWithItsPlace) {
    const std::string file = "shell/menus.json";
    // A wrong screen name leaves only the position to report, hence "screens[1]". The last two
    // cases depend on the file's order: StartScreen must be its first entry and ConsentScreen,
    // taken out by erase(3), its fourth.
    const std::vector<BrokenCase> cases = {
        {"unknown screen", file, [](json& r) { r["screens"][1]["screen"] = "GauntletScreen"; },
         "screens[1]", "screen", "\"GauntletScreen\" is not a screen of the game"},
        {"unknown music", file,
         [](json& r) { Named(r["screens"], "screen", "StartScreen")["backgroundSound"] = "DISCO"; },
         "(StartScreen)", "backgroundSound", "\"DISCO\" is not a music name"},
        {"field left out", file,
         [](json& r) { Named(r["screens"], "screen", "BattleScreen").erase("PlayLines"); },
         "(BattleScreen)", "PlayLines", "missing"},
        {"misspelt field", file,
         [](json& r) { Named(r["screens"], "screen", "BattleScreen")["PlayLine"] = true; },
         "(BattleScreen)", "PlayLine", "is not a known field"},
        {"screen listed twice", file, [](json& r) { r["screens"].push_back(r["screens"][0]); },
         "(StartScreen)", "screen", "is listed twice"},
        {"screen without settings", file, [](json& r) { r["screens"].erase(3); }, "", "screens",
         "no entry for the screen ConsentScreen"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContentError e = Refusal(c);
        EXPECT_EQ(e.file, c.file);
        EXPECT_THAT(e.entry, ::testing::HasSubstr(c.entry));
        EXPECT_EQ(e.field, c.field) << e.what();
        EXPECT_THAT(e.problem, ::testing::HasSubstr(c.problem));
    }
}

TEST_F(GameContentTest, TheShippedScreenSettingsGiveTheBattleItsMusicAndLines) {
    FreshCopy();
    // Copied out of the loaded content, which is gone after this statement; the references taken
    // below point into the copy.
    const MenuContent menus = LoadGameContent(dir).menus;
    // at() throws for a screen that is not there, which fails the test without adding an empty
    // entry.
    const MenuSettings& battle = menus.Screens.at("BattleScreen");
    EXPECT_EQ(battle.backgroundSound, BGMManager::BGM::BATTLE);
    EXPECT_TRUE(battle.PlayLines);
    // Holds only if both bars are off.
    EXPECT_FALSE(battle.ShowTopBar || battle.ShowBaseBar);
    const MenuSettings& start = menus.Screens.at("StartScreen");
    EXPECT_FALSE(start.ShowTopBar || start.ShowBaseBar);
    EXPECT_TRUE(start.CanPressBack);
}

}  // namespace
}  // namespace klonky
