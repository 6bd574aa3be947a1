/*
 * Checks how InputQueue::KeyFromName turns key names into Key values, whatever their case, with
 * Key::Unknown as the answer for a name it does not know and for an empty one.
 */
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"

namespace klonky {
namespace {

TEST(KeyFromName, KeyboardAndGamepadNamesInAnyCase) {
    EXPECT_EQ(InputQueue::KeyFromName("up"), Key::Up);
    EXPECT_EQ(InputQueue::KeyFromName("Enter"), Key::Enter);
    // A gamepad name shares the keyboard's value.
    EXPECT_EQ(InputQueue::KeyFromName("a"), Key::Enter);
    EXPECT_EQ(InputQueue::KeyFromName("ESCAPE"), Key::Back);
    EXPECT_EQ(InputQueue::KeyFromName("back"), Key::Back);
    EXPECT_EQ(InputQueue::KeyFromName("f11"), Key::F11);
    EXPECT_EQ(InputQueue::KeyFromName("jump"), Key::Unknown);
    EXPECT_EQ(InputQueue::KeyFromName(""), Key::Unknown);
}

}  // namespace
}  // namespace klonky
