// The support e-mail's address: the escaping, and the body's seven empty lines above the
// machine's details.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/ContactEmail.h"

namespace klonky {
namespace {

TEST(ContactEmailTest, EscapingKeepsOnlyUnreservedBytesAndSpellsSpacesAsPercent20) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    for (Case c : {
             Case{"plain-Text_1.*", "plain-Text_1.*"},
             Case{"a b", "a%20b"},
             Case{"1+1", "1%2B1"},  // a "+" of the text is not taken for a space
             Case{"a + b", "a%20%2B%20b"},
             Case{"x&y=z?", "x%26y%3Dz%3F"},
             Case{"line\nbreak", "line%0Abreak"},
             Case{"caf\xC3\xA9", "caf%C3%A9"},         // each UTF-8 byte
             Case{"\xE2\x82\xAC 5", "%E2%82%AC%205"},  // the euro sign
             Case{"100%", "100%25"},
             Case{"", ""},
         })
        EXPECT_EQ(MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST(ContactEmailTest, TheAddressCarriesTheSubjectAndABodyOfSevenEmptyLinesThenTheDevice) {
    std::string address =
        ContactEmailAddress("help@klonky.example", {"x86_64", "Linux 6.1.0+deb"}, "1.2.0");
    EXPECT_EQ(address,
              "mailto:help@klonky.example"
              "?subject=What%20I%20think%20of%20KlonkyBattles"
              "&body=%0A%0A%0A%0A%0A%0A%0Amodel%3Ax86_64%0Aversion%3A1.2.0"
              "%0Aos%3ALinux%206.1.0%2Bdeb");
}

TEST(ContactEmailTest, ThisMachineIsNamedByTheKernel) {
    DeviceDescription device = ThisDevice();
    EXPECT_FALSE(device.model.empty());
    EXPECT_EQ(device.os.rfind("Linux ", 0), 0u) << device.os;
}

}  // namespace
}  // namespace klonky
