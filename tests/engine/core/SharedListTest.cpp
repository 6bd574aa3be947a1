// Copies of a shared list share their elements until one copy changes; the change stays there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SharedList.h"

namespace klonky {
namespace {

TEST(SharedListTest, CopiesShareUntilOneChangesAndTheChangeStaysWithIt) {
    SharedList<std::string> content{"stun", "sleep"};
    SharedList<std::string> copy = content;
    EXPECT_EQ(&copy.Items(), &content.Items()) << "a copy shares the elements";

    copy.push_back("poison");
    EXPECT_EQ(content.Items(), (std::vector<std::string>{"stun", "sleep"}));
    EXPECT_EQ(copy.Items(), (std::vector<std::string>{"stun", "sleep", "poison"}));

    // The original's own change does not reach the copy that went its own way, nor a new one.
    SharedList<std::string> second = content;
    content.emplace_back("heal");
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(content.back(), "heal");

    second.clear();
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(content.size(), 3u);
}

TEST(SharedListTest, AnEmptyListIsAnEmptyVectorAndTakesAssignments) {
    SharedList<int> list;
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(static_cast<const std::vector<int>&>(list).empty());
    EXPECT_EQ(list.begin(), list.end());
    list = std::vector<int>{1, 2};
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list, (SharedList<int>{1, 2}));
}

}  // namespace
}  // namespace klonky
