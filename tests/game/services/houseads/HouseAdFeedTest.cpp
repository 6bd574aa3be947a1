// The feed text read whole or not at all, the merge into the known adverts, the slots with
// their rotation, and the pictures' file names that must stay inside HouseAds/.
#include <gtest/gtest.h>

#include <set>

#include "game/services/houseads/HouseAdFeed.h"
#include "game/services/houseads/KrHouseAdSlot.h"

namespace klonky {
namespace {

std::string Ad(const std::string& slot, int updateTime, const std::string& extra = "") {
    return "<ad slotid=\"" + slot + "\" updatetime=\"" + std::to_string(updateTime) +
           "\" x=\"1.5\" y=\"-2\" " + extra + "/>";
}

std::vector<KrHouseAd> Read(const std::string& xml) {
    std::optional<std::vector<KrHouseAd>> feed = HouseAdFeed::Read(xml);
    EXPECT_TRUE(feed) << xml;
    return feed.value_or(std::vector<KrHouseAd>{});
}

TEST(HouseAdFeedTest, ReadsEveryAdAtAnyDepthWithItsAttributes) {
    std::vector<KrHouseAd> ads =
        Read("<feed><container slotid=\"menu\">" +
             Ad("menu1", 12,
                "adurl=\"com.example.tanks\" imgurl=\"https://img.example/a.png\" hd=\"true\" "
                "active=\"1\"") +
             "<group><deeper>" + Ad("menu2", 3, "hd=\"True\" active=\"yes\"") +
             "</deeper></group></container>" + Ad("end", 0) + "</feed>");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0].SlotId, "menu1");
    EXPECT_EQ(ads[0].UpdateTime, 12);
    EXPECT_FLOAT_EQ(ads[0].X, 1.5f);
    EXPECT_FLOAT_EQ(ads[0].Y, -2.0f);
    EXPECT_EQ(ads[0].AdURL, "com.example.tanks");
    EXPECT_EQ(ads[0].ImageURL, "https://img.example/a.png");
    EXPECT_TRUE(ads[0].HD);
    EXPECT_TRUE(ads[0].Active);
    EXPECT_FALSE(ads[0].DefaultAd);
    // Only the exact texts "true" and "1" count.
    EXPECT_EQ(ads[1].SlotId, "menu2");
    EXPECT_FALSE(ads[1].HD);
    EXPECT_FALSE(ads[1].Active);
    EXPECT_EQ(ads[2].SlotId, "end");
    // No slot id at all is read as the empty one.
    EXPECT_EQ(Read("<ad updatetime=\"1\" x=\"0\" y=\"0\"/>").at(0).SlotId, "");
    EXPECT_TRUE(Read("<feed/>").empty());
}

TEST(HouseAdFeedTest, AFeedWithOneUnusableAdOrBrokenXmlIsRejectedWhole) {
    const std::string good = Ad("menu", 1);
    for (const std::string& xml : {
             std::string("<feed>") + good + "<ad slotid=\"b\" x=\"1\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad slotid=\"b\" updatetime=\"1\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad slotid=\"b\" updatetime=\"1\" x=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad updatetime=\"soon\" x=\"1\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad updatetime=\"1.5\" x=\"1\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad updatetime=\"99999999999\" x=\"1\" y=\"1\"/>",
             std::string("<feed>") + good + "<ad updatetime=\"1\" x=\"1px\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad updatetime=\"1\" x=\"nan\" y=\"1\"/></feed>",
             std::string("<feed>") + good + "<ad updatetime=\"\" x=\"1\" y=\"1\"/></feed>",
             std::string("<feed>") + good,  // cut off
             std::string("<feed>") + good + "</fed>",
             std::string(""),
             std::string("not xml at all"),
         })
        EXPECT_FALSE(HouseAdFeed::Read(xml)) << xml;
    // Blanks around a number and a leading '+' still read.
    EXPECT_EQ(Read("<ad updatetime=\" +7 \" x=\" 2\" y=\"3 \"/>").at(0).UpdateTime, 7);
}

std::vector<std::string> SlotsAndTimes(const std::vector<std::shared_ptr<KrHouseAd>>& ads) {
    std::vector<std::string> out;
    for (const auto& ad : ads) out.push_back(ad->SlotId + ":" + std::to_string(ad->UpdateTime));
    return out;
}

TEST(HouseAdFeedTest, MergeReplacesAChangedAdvertKeepsAnUnchangedOneAndNeverForgets) {
    struct Case {
        std::vector<std::string> feeds;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Within one feed: a second ad of the slot with another time replaces the first ...
        {{Ad("menu", 1) + Ad("menu", 2)}, {"menu:2"}},
        // ... and one with the same time leaves the first.
        {{Ad("menu", 1) + Ad("menu", 1)}, {"menu:1"}},
        // Slot ids compare exactly; new ones are appended in feed order.
        {{Ad("menu", 1) + Ad("Menu", 1) + Ad("menu1", 1)}, {"menu:1", "Menu:1", "menu1:1"}},
        // A later feed replaces in place and keeps what it no longer lists.
        {{Ad("a", 1) + Ad("b", 1) + Ad("c", 1), Ad("b", 5)}, {"a:1", "b:5", "c:1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<KrHouseAd>> known;
        for (const std::string& feed : c.feeds)
            HouseAdFeed::Merge(known, Read("<f>" + feed + "</f>"));
        EXPECT_EQ(SlotsAndTimes(known), c.expected) << c.feeds.back();
    }
    // The unchanged advert is the same object, picture and all; the changed one is new.
    std::vector<std::shared_ptr<KrHouseAd>> known;
    HouseAdFeed::Merge(known, Read("<f>" + Ad("keep", 1) + Ad("swap", 1) + "</f>"));
    known[0]->Picture = known[1]->Picture = std::make_shared<HouseAdPicture>();
    const KrHouseAd* kept = known[0].get();
    HouseAdFeed::Merge(known, Read("<f>" + Ad("keep", 1) + Ad("swap", 2) + "</f>"));
    EXPECT_EQ(known[0].get(), kept);
    EXPECT_TRUE(known[0]->Picture);
    EXPECT_FALSE(known[1]->Picture) << "a new version's picture is fetched again";
}

TEST(HouseAdSlotTest, RotatesInOrderAndWrapsWithoutServingTheDefault) {
    KrHouseAdSlot slot("menu");
    EXPECT_EQ(slot.GetNextAdvert(), nullptr);
    slot.DefaultAdvert = std::make_shared<KrHouseAd>();
    EXPECT_EQ(slot.GetNextAdvert(), nullptr) << "the default advert is never served";
    auto first = std::make_shared<KrHouseAd>(), second = std::make_shared<KrHouseAd>();
    slot.AddAdvert(first);
    slot.AddAdvert(second);
    slot.Reverse();
    EXPECT_EQ(slot.GetNextAdvert(), second);
    EXPECT_EQ(slot.GetNextAdvert(), first);
    EXPECT_EQ(slot.GetNextAdvert(), second);
}

TEST(HouseAdFileNameTest, NamesStayInsideTheFolderAndApartFromEachOther) {
    const auto name = [](const std::string& slot, int updateTime = 12) {
        KrHouseAd ad;
        ad.SlotId = slot;
        ad.UpdateTime = updateTime;
        return ad.PictureFileName();
    };
    EXPECT_EQ(name("menu"), "menu12.png");
    EXPECT_EQ(name("menu_Fall-Back", -3), "menu_Fall-Back-3.png");
    // Refused: no id at all, or one too long for a file name.
    EXPECT_EQ(name(""), std::nullopt);
    EXPECT_EQ(name(std::string(300, 'a')), std::nullopt);
    std::set<std::string> seen;
    for (const std::string& slot :
         std::vector<std::string>{"../../x", "a/b", "..", ".", "a\\b", "tab\there",
                                  std::string("nul\0x", 5), "é", "%2E", "a.b", "/etc/passwd"}) {
        std::optional<std::string> file = name(slot);
        ASSERT_TRUE(file) << slot;
        const std::string stem = file->substr(0, file->size() - 4);
        EXPECT_EQ(file->substr(file->size() - 4), ".png");
        EXPECT_EQ(stem.find_first_of("/\\."), std::string::npos) << *file;
        for (unsigned char c : *file) EXPECT_GE(c, 0x20) << slot;
        EXPECT_TRUE(seen.insert(*file).second) << "two ids share " << *file;
    }
}

}  // namespace
}  // namespace klonky
