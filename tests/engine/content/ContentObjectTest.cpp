/*
 * Checks ContentObject, which reads typed fields from a JSON object and throws a ContentError when
 * one does not fit. Snack() gives every reader the same file and entry name, so the expected error
 * places are known in advance. Readers made from nested objects and lists extend that entry name
 * with their own path. The tests go from a valid entry, through a table of single problems, to the
 * full text of a message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/content/ContentObject.h"

namespace klonky {
namespace {

using nlohmann::json;

enum class Flavour { Sweet, Sour };

// The shape of an enum-name table: anything with Parse(text) -> optional.
struct FlavourNames {
    // Exact and case-sensitive. An empty result is what the reader turns into an "is not a
    // flavour" problem.
    std::optional<Flavour> Parse(std::string_view name) const {
        if (name == "Sweet") return Flavour::Sweet;
        if (name == "Sour") return Flavour::Sour;
        return std::nullopt;
    }
};

// A reference is looked up by name and read as the value it maps to, so "top" reads as 1.
const std::map<std::string, int> SHELVES = {{"top", 1}, {"bottom", 2}};

// Holds one field of each kind the reader supports. A field added here must also go into the
// RejectUnknownFields list in the first test, or that check throws.
const json SNACK = json::parse(R"({
    "Name": "Fudge", "Count": 3, "Weight": 0.5, "Crunchy": false, "Flavour": "Sweet",
    "Tastes": ["Sour", "Sweet"], "Shelf": "top", "Shelves": ["bottom", "top"],
    "Box": {"Size": [1, 2, 3]}, "Pieces": [{"Count": 1}, {"Count": 2}]
})");

// The entry name is plain text for the error messages; no list with three snacks stands behind it.
ContentObject Snack(const json& value) {
    return ContentObject(value, {"snacks.json", "Snacks[2]"});
}

TEST(ContentObjectTest, ReadsEveryKindOfFieldAndFallsBackWhenOneIsAbsent) {
    ContentObject o = Snack(SNACK);
    EXPECT_EQ(o.Required<std::string>("Name"), "Fudge");
    EXPECT_EQ(o.Required<int32_t>("Count"), 3);
    // 0.5 has an exact binary form, so an exact comparison works.
    EXPECT_EQ(o.Required<float>("Weight"), 0.5f);
    EXPECT_FALSE(o.Required<bool>("Crunchy"));
    EXPECT_EQ(o.Optional<int32_t>("Missing", 7), 7);
    // The fallback is used only when the field is absent, so the 3 in the entry wins over 7.
    EXPECT_EQ(o.Optional<int32_t>("Count", 7), 3);
    EXPECT_EQ(o.Enum("Flavour", FlavourNames{}, "a flavour"), Flavour::Sweet);
    EXPECT_EQ(o.OptionalEnum("Aftertaste", FlavourNames{}, "a flavour", Flavour::Sour),
              Flavour::Sour);
    EXPECT_THAT(o.EnumList("Tastes", FlavourNames{}, "a flavour"),
                ::testing::ElementsAre(Flavour::Sour, Flavour::Sweet));
    // An absent list reads as an empty one, not as a missing field.
    EXPECT_TRUE(o.EnumList("Absent", FlavourNames{}, "a flavour").empty());
    EXPECT_EQ(o.Reference("Shelf", SHELVES, "a shelf"), 1);
    // The values follow the order of the names in the entry, not the order of the table: bottom is
    // 2, top is 1.
    EXPECT_THAT(o.ReferenceList("Shelves", SHELVES, "a shelf"), ::testing::ElementsAre(2, 1));
    EXPECT_EQ(o.Object("Box").Numbers<3>("Size"), (std::array<float, 3>{1, 2, 3}));
    std::vector<ContentObject> pieces = o.Objects("Pieces");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].Required<int32_t>("Count"), 2);
    EXPECT_TRUE(o.OptionalObjects("Absent").empty());
    EXPECT_NO_THROW(o.RejectUnknownFields({"Name", "Count", "Weight", "Crunchy", "Flavour",
                                           "Tastes", "Shelf", "Shelves", "Box", "Pieces"}));
}

// The place is checked as closely as the problem: a fault inside Box is reported at
// "Snacks[2].Box", and one in the second piece at "Snacks[2].Pieces[1]". File, entry, field and
// problem are compared whole, so rewording a message means changing it here too.
TEST(ContentObjectTest, EachProblemNamesFileEntryAndField) {
    // The other way to resolve a reference: a function that returns a pointer, null for an unknown
    // name. What it points to does not matter here, since the case asks only for an unknown name.
    auto lookup = [](const std::string& name) { return name == "known" ? &SHELVES : nullptr; };
    // Holds a JSON text, the read that must refuse it, and the error expected. The field stays
    // empty when the entry itself is at fault, as with a list entry that is not an object.
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const ContentObject&)> read;
        std::string entry, field, problem;
    };
    // The fraction case reads through Optional to show that a fallback covers an absent field, not
    // a malformed one. 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so
    // the range has to be checked when narrowing.
    const std::vector<Case> cases = {
        {"unknown field", R"({"Name": "x", "Colour": 1})",
         [](const ContentObject& o) { o.RejectUnknownFields({"Name"}); }, "Snacks[2]", "Colour",
         "is not a known field"},
        {"missing field", "{}", [](const ContentObject& o) { o.Required<std::string>("Name"); },
         "Snacks[2]", "Name", "is missing"},
        {"text for a number", R"({"Count": "3"})",
         [](const ContentObject& o) { o.Required<int32_t>("Count"); }, "Snacks[2]", "Count",
         "must be a whole number"},
        {"fraction for a whole number", R"({"Count": 2.5})",
         [](const ContentObject& o) { o.Optional<int32_t>("Count", 0); }, "Snacks[2]", "Count",
         "must be a whole number"},
        // Above the signed 64-bit range the value is stored unsigned; read signed it would be -1.
        {"huge whole number", R"({"Count": 18446744073709551615})",
         [](const ContentObject& o) { o.Required<int32_t>("Count"); }, "Snacks[2]", "Count",
         "is out of the 32-bit range"},
        {"beyond a float", R"({"Weight": 1e39})",
         [](const ContentObject& o) { o.Required<float>("Weight"); }, "Snacks[2]", "Weight",
         "must be a finite number"},
        {"number for a flag", R"({"Crunchy": 1})",
         [](const ContentObject& o) { o.Required<bool>("Crunchy"); }, "Snacks[2]", "Crunchy",
         "must be true or false"},
        {"number for a text", R"({"Name": 1})",
         [](const ContentObject& o) { o.Required<std::string>("Name"); }, "Snacks[2]", "Name",
         "must be a text"},
        {"bad enum name", R"({"Flavour": "Bitter"})",
         [](const ContentObject& o) { o.Enum("Flavour", FlavourNames{}, "a flavour"); },
         "Snacks[2]", "Flavour", "\"Bitter\" is not a flavour"},
        {"bad name in an enum list", R"({"Tastes": ["Sweet", 4]})",
         [](const ContentObject& o) { o.EnumList("Tastes", FlavourNames{}, "a flavour"); },
         "Snacks[2]", "Tastes", "must be a text naming a flavour"},
        {"unknown reference", R"({"Shelf": "middle"})",
         [](const ContentObject& o) { o.Reference("Shelf", SHELVES, "a shelf"); }, "Snacks[2]",
         "Shelf", "\"middle\" is not a shelf"},
        {"unknown reference found by lookup", R"({"Cupboard": "other"})",
         [&](const ContentObject& o) { o.Reference("Cupboard", lookup, "a cupboard"); },
         "Snacks[2]", "Cupboard", "\"other\" is not a cupboard"},
        {"unknown reference in a list", R"({"Shelves": ["top", "roof"]})",
         [](const ContentObject& o) { o.ReferenceList("Shelves", SHELVES, "a shelf"); },
         "Snacks[2]", "Shelves", "\"roof\" is not a shelf"},
        {"object that is a list", R"({"Box": []})", [](const ContentObject& o) { o.Object("Box"); },
         "Snacks[2]", "Box", "must be an object"},
        {"field inside a nested object", R"({"Box": {"Size": [1, 2]}})",
         [](const ContentObject& o) { o.Object("Box").Numbers<3>("Size"); }, "Snacks[2].Box",
         "Size", "must be three numbers"},
        {"entry of a list", R"({"Pieces": [{"Count": 1}, {"Count": "two"}]})",
         [](const ContentObject& o) {
             // Piece 0 is valid and reads without error, so the exception comes from piece 1 and
             // has to carry that index.
             for (const ContentObject& piece : o.Objects("Pieces"))
                 piece.Required<int32_t>("Count");
         },
         "Snacks[2].Pieces[1]", "Count", "must be a whole number"},
        {"list entry that is not an object", R"({"Pieces": [3]})",
         [](const ContentObject& o) { o.Objects("Pieces"); }, "Snacks[2].Pieces[0]", "",
         "must be an object"},
        {"list that is a number", R"({"Pieces": 3})",
         [](const ContentObject& o) { o.Objects("Pieces"); }, "Snacks[2]", "Pieces",
         "must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held in a local so that the JSON stays alive while the reader made from it is in use.
        json value = json::parse(c.text);
        try {
            c.read(Snack(value));
            // Reached only if the read returned normally; without it a case that throws nothing
            // would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "snacks.json");
            EXPECT_EQ(e.entry, c.entry);
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.problem, c.problem);
        }
    }
}

TEST(ContentObjectTest, ALabelNamesTheEntryAndTheTopOfAFileHasNoEntry) {
    json root = json::parse(R"({"Snacks": [{"Name": "Fudge", "Count": "many"}]})");
    ContentObject top(root, {"snacks.json", ""});
    // The top has an empty entry name, so this one is "Snacks[0]" with no dot in front. It is
    // copied out of the list, which is gone at the end of the statement.
    ContentObject snack = top.Objects("Snacks").at(0);
    // Adds the name in brackets after the index in later errors, so it has to come before the read
    // that fails.
    snack.Label(snack.Required<std::string>("Name"));
    try {
        snack.Required<int32_t>("Count");
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // Pins the whole message, including how file, entry, label, field and problem are joined.
        EXPECT_STREQ(
            e.what(),
            "snacks.json: entry Snacks[0] (Fudge): field \"Count\": must be a whole number");
    }
    json notAnObject = json::array();
    // Refused by the constructor itself, before any field is read.
    EXPECT_THROW(ContentObject(notAnObject, {"snacks.json", ""}), ContentError);
}

}  // namespace
}  // namespace klonky
