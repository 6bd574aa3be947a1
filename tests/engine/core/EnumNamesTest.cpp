// One name table gives names, parses only exact names, and knows its own bounds.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {

enum class Fruit { Apple, Pear, Plum };
constexpr EnumNames<Fruit, 3> FRUIT_NAMES{{"Apple", "Pear", "Plum"}};

TEST(EnumNames, NamesAndParsesExactlyAndKeepsItsBounds) {
    static_assert(FRUIT_NAMES.Name(Fruit::Plum) == "Plum", "names are known at compile time");
    for (Fruit f : {Fruit::Apple, Fruit::Pear, Fruit::Plum})
        EXPECT_EQ(FRUIT_NAMES.Parse(FRUIT_NAMES.Name(f)), f);
    for (std::string_view wrong : {"apple", "Pear ", "", "Fig"})
        EXPECT_FALSE(FRUIT_NAMES.Parse(wrong)) << wrong;

    auto outside = static_cast<Fruit>(3);
    EXPECT_EQ(FRUIT_NAMES.Name(outside), "");
    EXPECT_EQ(FRUIT_NAMES.At(Fruit::Pear), "Pear");
    EXPECT_THROW(FRUIT_NAMES.At(outside), std::out_of_range);
}

}  // namespace
}  // namespace klonky
