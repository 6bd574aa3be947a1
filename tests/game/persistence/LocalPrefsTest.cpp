/*
 * Checks the typed preferences for integers, flags, texts and dates, which are thin views on a key
 * in the local store. Value goes to the store on every call and falls back to the default given to
 * Make, so two objects with one key see each other's writes. Reading leaves the store alone;
 * SetValue, InitialiseValue, the step operators and text concatenation write to it. Make also
 * enrols the object in a list of GameSaveData, and the last tests run the passes that go over
 * those lists. The tests often write to store() directly, to set up states that the preference
 * objects did not produce.
 */
#include <gmock/gmock.h>

#include <climits>

#include "engine/core/Log.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/LocalPrefsString.h"
#include "tests/game/persistence/PersistenceFixture.h"

namespace klonky {
namespace {

using LocalPrefsIntTest = PersistenceTest;

TEST_F(LocalPrefsIntTest, ReadsDefaultWithoutWritingAndSharesTheKeyWithOtherObjects) {
    auto pref = LocalPrefsInt::Make("Coins", 7);
    // IntValue is the number this object last read or wrote, and -1 before that. It is not a way
    // to ask for the current value.
    EXPECT_EQ(pref->IntValue(), -1);  // nothing read or written yet
    EXPECT_FALSE(store().HasKey("Coins"));

    EXPECT_EQ(pref->Value(), 7);
    EXPECT_FALSE(store().HasKey("Coins"));

    auto other = LocalPrefsInt::Make("Coins", 0);
    other->SetValue(42);
    EXPECT_EQ(store().GetInt("Coins"), 42);
    // This object took no part in the write of 42. It sees it because Value looks in the store
    // again, and that read also refreshes IntValue.
    EXPECT_EQ(pref->Value(), 42);  // no cached copy is ever read
    EXPECT_EQ(pref->IntValue(), 42);

    // A text under the key counts as no integer at all, so the default comes back and not a zero.
    store().SetString("Coins", "not a number");
    EXPECT_EQ(pref->Value(), 7);
}

// Both forms change the store and return the preference itself. The postfix form therefore does
// not give the old value, as it would for a plain int.
TEST_F(LocalPrefsIntTest, IncrementAndDecrementWriteAndHandBackTheSamePreference) {
    auto pref = LocalPrefsInt::Make("Counter", 7);
    LocalPrefsInt& pre = ++*pref;
    EXPECT_EQ(&pre, pref.get());
    EXPECT_EQ(store().GetInt("Counter"), 8);  // default + 1 on a missing key

    LocalPrefsInt& post = (*pref)++;
    EXPECT_EQ(&post, pref.get());
    EXPECT_EQ(store().GetInt("Counter"), 9);

    --*pref;
    (*pref)--;
    // From 9, one step down by each form.
    EXPECT_EQ(store().GetInt("Counter"), 7);

    pref->SetValue(INT_MAX);
    // The sum must be made in a way that wraps, since overflow of a signed int is undefined in
    // C++.
    ++*pref;
    EXPECT_EQ(pref->Value(), INT_MIN);  // wraps like the stored 32-bit integer
}

// Plus and minus on integers give a plain number and leave the key alone, unlike + on a text
// preference, which writes.
TEST_F(LocalPrefsIntTest, ArithmeticReadsButNeverWrites) {
    auto a = LocalPrefsInt::Make("ArithA", 10);
    auto b = LocalPrefsInt::Make("ArithB", 3);
    EXPECT_EQ(*a + 5, 15);
    EXPECT_EQ(5 + *a, 15);
    EXPECT_EQ(*a + *b, 13);
    EXPECT_EQ(*a - 4, 6);
    // Order counts for minus: 4 - 10 is -6, while the line before gives 10 - 4 = 6.
    EXPECT_EQ(4 - *a, -6);
    EXPECT_EQ(*a - *b, 7);
    EXPECT_FALSE(store().HasKey("ArithA"));
    EXPECT_FALSE(store().HasKey("ArithB"));

    store().SetInt("ArithA", INT_MIN);
    // Subtraction wraps at the lower end just as the increment does at the upper one.
    EXPECT_EQ(*a - 1, INT_MAX);
}

TEST_F(LocalPrefsIntTest, ComparesWithIntegersAndOtherPreferencesInBothOrders) {
    auto five = LocalPrefsInt::Make("CmpFive", 5);
    auto alsoFive = LocalPrefsInt::Make("CmpAlsoFive", 5);
    auto nine = LocalPrefsInt::Make("CmpNine", 9);

    EXPECT_TRUE(*five == 5);
    EXPECT_TRUE(5 == *five);
    EXPECT_TRUE(*five != 6);
    EXPECT_TRUE(6 != *five);
    // Two objects with different keys are equal because their values are. Nothing has been stored
    // yet, so these comparisons run on defaults.
    EXPECT_TRUE(*five == *alsoFive);
    EXPECT_TRUE(*five != *nine);

    EXPECT_TRUE(*five < *nine);
    EXPECT_TRUE(*nine > *five);
    EXPECT_TRUE(*five <= *alsoFive);
    EXPECT_TRUE(*five >= *alsoFive);
    EXPECT_TRUE(*five < 6);
    EXPECT_TRUE(4 < *five);
    EXPECT_TRUE(*five <= 5);
    EXPECT_TRUE(5 >= *five);
    EXPECT_FALSE(*five > 5);
    EXPECT_FALSE(6 <= *five);

    // Changed behind the object's back: the next comparison reads 9 from the store, not the
    // default of 5.
    store().SetInt("CmpFive", 9);
    EXPECT_TRUE(*five == *nine);
}

TEST_F(LocalPrefsIntTest, Conversions) {
    auto pref = LocalPrefsInt::Make("Convert", -1234567);
    EXPECT_EQ(pref->ToString(), "-1234567");
    // N0 groups the digits by thousands without decimals. D9 pads to nine digits, and the minus
    // sign is not counted among them.
    EXPECT_EQ(pref->ToString("N0"), "-1,234,567");
    EXPECT_EQ(pref->ToString("D9"), "-001234567");
    pref->SetValue(INT_MIN);
    // The widest negative value shows that widening to 64 bits keeps the sign.
    EXPECT_EQ(pref->ToLong(), int64_t{INT_MIN});
}

TEST_F(LocalPrefsIntTest, InitialiseValueFixesTheDefaultIntoTheStore) {
    auto first = LocalPrefsInt::Make("Fixed", 3);
    // Stores what Value gives at this moment. On a key that already exists this keeps the stored
    // number, so calling it again does no harm to it.
    first->InitialiseValue();
    EXPECT_EQ(store().GetInt("Fixed"), 3);
    // A later change of the default in code no longer affects the key.
    auto changed = LocalPrefsInt::Make("Fixed", 99);
    EXPECT_EQ(changed->Value(), 3);
    changed->PutLocalDataIntoCloudData();
    // Handing the value to the cloud data leaves the local one at 3 and does not bring in the new
    // default of 99.
    EXPECT_EQ(store().GetInt("Fixed"), 3);
}

using LocalPrefsBoolTest = PersistenceTest;

TEST_F(LocalPrefsBoolTest, OnlyExactlyOneReadsTrue) {
    struct Case {
        int32_t stored;
        bool expected;
    };
    // The default is true, so that a stored 2 or -1 falling back to the default would show up as a
    // wrong answer. Note the difference from the blob, where a flag byte of 0x7F reads as true.
    auto pref = LocalPrefsBool::Make("Flag", true);
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store().SetInt("Flag", c.stored);
        EXPECT_EQ(pref->Value(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(LocalPrefsBoolTest, MissingKeyReadsTheDefaultAndWritesAreOneOrZero) {
    auto yes = LocalPrefsBool::Make("FlagYes", true);
    auto no = LocalPrefsBool::Make("FlagNo", false);
    EXPECT_TRUE(yes->Value());
    EXPECT_FALSE(no->Value());
    EXPECT_EQ(yes->ToString(), "True");
    EXPECT_EQ(no->ToString(), "False");

    yes->SetValue(false);
    no->SetValue(true);
    // The fallback of -5 would show up if the key were missing, so a 0 here was really written.
    EXPECT_EQ(store().GetInt("FlagYes", -5), 0);
    EXPECT_EQ(store().GetInt("FlagNo", -5), 1);

    EXPECT_TRUE(*no == true);
    EXPECT_TRUE(false == *yes);
    EXPECT_TRUE(*yes != *no);
    // After the writes above one was false and the other true; setting the first key to 1 makes
    // them equal without touching either object.
    store().SetInt("FlagYes", 1);
    EXPECT_TRUE(*yes == *no);
}

using LocalPrefsStringTest = PersistenceTest;

TEST_F(LocalPrefsStringTest, ReadsDefaultAndComparesOrdinally) {
    auto name = LocalPrefsString::Make("Name", "Klonk");
    auto upper = LocalPrefsString::Make("Upper", "KLONK");
    EXPECT_EQ(name->Value(), "Klonk");
    EXPECT_TRUE(*name == "Klonk");
    EXPECT_TRUE("Klonk" == *name);
    EXPECT_TRUE(*name != *upper);
    // Letter case counts: the bytes are compared as they are.
    EXPECT_TRUE(*name != "klonk");
    store().SetInt("Name", 5);
    EXPECT_EQ(name->Value(), "Klonk");  // another type reads as the default
}

// Here + acts like an append: it stores the joined text under the left key and returns the left
// preference, so even a statement that ignores the result changes the store.
TEST_F(LocalPrefsStringTest, ConcatenationWritesTheLeftOnlyAndHandsItBack) {
    auto left = LocalPrefsString::Make("Left", "ab");
    auto right = LocalPrefsString::Make("Right", "cd");

    LocalPrefsString& joined = *left + "xy";
    EXPECT_EQ(&joined, left.get());
    EXPECT_EQ(store().GetString("Left"), "abxy");

    *left + *right;
    EXPECT_EQ(left->Value(), "abxycd");
    // The right side was read through its default and stays unwritten.
    EXPECT_FALSE(store().HasKey("Right"));

    *left + left->StringValue();  // its own last text as the right operand
    // The operand is the left preference's own last text, so it has to survive intact until the
    // joined text is complete: abxycd becomes itself twice.
    EXPECT_EQ(left->Value(), "abxycdabxycd");
}

// Covers the comparison that accepts null pointers on either side. Two nulls are equal, one null
// is not, and two objects are compared by value.
TEST(PrefsEqualTest, AbsentPreferencesAreEqualOnlyToEachOther) {
    Game game;
    auto a = LocalPrefsInt::Make("EqA", 1);
    auto b = LocalPrefsInt::Make("EqB", 1);
    auto c = LocalPrefsInt::Make("EqC", 2);
    // The cast picks the kind of preference, because two bare nullptr arguments would not say
    // which one is meant.
    EXPECT_TRUE(PrefsEqual(static_cast<LocalPrefsInt*>(nullptr), nullptr));
    EXPECT_FALSE(PrefsEqual(a.get(), nullptr));
    EXPECT_FALSE(PrefsEqual(nullptr, a.get()));
    // Equal by value: both give 1, although the keys differ.
    EXPECT_TRUE(PrefsEqual(a.get(), b.get()));
    EXPECT_FALSE(PrefsEqual(a.get(), c.get()));

    auto t = LocalPrefsBool::Make("EqT", true);
    EXPECT_TRUE(PrefsEqual(static_cast<LocalPrefsBool*>(nullptr), nullptr));
    EXPECT_FALSE(PrefsEqual(t.get(), nullptr));
    EXPECT_TRUE(PrefsEqual(t.get(), t.get()));

    auto s = LocalPrefsString::Make("EqS", "x");
    EXPECT_TRUE(PrefsEqual(static_cast<LocalPrefsString*>(nullptr), nullptr));
    EXPECT_FALSE(PrefsEqual(nullptr, s.get()));
    EXPECT_TRUE(PrefsEqual(s.get(), s.get()));
}

using LocalPrefsDateTimeTest = PersistenceTest;

TEST_F(LocalPrefsDateTimeTest, WrittenDateReadsBackToTheWholeSecond) {
    auto pref = LocalPrefsDateTime::Make("When", DateTime::MinValue());
    EXPECT_EQ(pref->DateValue(), DateTime::MinValue());
    EXPECT_EQ(pref->Value(), DateTime::MinValue());

    // The fraction is dropped, not rounded: 58.75 seconds is stored as 58, where rounding would
    // give 59.
    DateTime written = DateTime::FromCivil(2024, 2, 29, 23, 59, 58).AddSeconds(0.75);
    pref->SetValue(written);
    EXPECT_EQ(store().GetString("When"), "02/29/2024 23:59:58");
    EXPECT_EQ(pref->Value(), DateTime::FromCivil(2024, 2, 29, 23, 59, 58));
}

TEST_F(LocalPrefsDateTimeTest, DefaultGoesThroughTheTextFormAndBadTextReadsTheDefault) {
    DateTime tomorrow = DateTime::FromCivil(2025, 1, 2, 8, 30, 0);
    // The extra 0.4 seconds are missing from what Value returns. The default loses its fraction
    // just as a stored date does, so both can be compared on equal terms.
    auto pref = LocalPrefsDateTime::Make("Available", tomorrow.AddSeconds(0.4));
    EXPECT_EQ(pref->Value(), tomorrow);
    EXPECT_FALSE(store().HasKey("Available"));

    LogCapture log;
    store().SetString("Available", "yesterday");
    EXPECT_EQ(pref->Value(), tomorrow);
    // Unreadable text is reported with its key, while the caller simply gets the default.
    EXPECT_TRUE(log.Contains("Available"));

    // Shares the key of pref but has another default, which matters once that key holds a valid
    // date.
    auto same = LocalPrefsDateTime::Make("Available", DateTime::MinValue());
    auto other = LocalPrefsDateTime::Make("Other", tomorrow);
    EXPECT_TRUE(*pref == *other);  // both read as the same date
    EXPECT_FALSE(*pref != *other);
    pref->SetValue(tomorrow.AddDays(1));
    // The date written through pref is read by same as well, so its own default of MinValue no
    // longer plays a part.
    EXPECT_TRUE(*same == *pref);
    EXPECT_TRUE(*pref != *other);
}

// Registry behaviour shared by every kind: enrolment at Make, and the write-back passes.
using PrefRegistryTest = PersistenceTest;

TEST_F(PrefRegistryTest, EveryMadePreferenceIsEnrolledAndKeptAlive) {
    // The lists may already hold preferences from earlier tests, so sizes are compared with a
    // starting count.
    size_t ints = GameSaveData::IntPrefList().size();
    std::weak_ptr<LocalPrefsInt> watched;
    {
        auto pref = LocalPrefsInt::Make("Enrolled", 1);
        auto twin = LocalPrefsInt::Make("Enrolled", 1);
        watched = pref;
    }
    ASSERT_EQ(GameSaveData::IntPrefList().size(), ints + 2);
    // Both local owners are gone after the block, so the object lives on because the list itself
    // holds a share in it.
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(GameSaveData::IntPrefList()[ints], watched.lock());
    // The twin has its own place although the key is the same: enrolling does not merge
    // preferences by key.
    EXPECT_EQ(GameSaveData::IntPrefList()[ints + 1]->PrefsKey(), "Enrolled");

    size_t bools = GameSaveData::BoolPrefList().size();
    size_t texts = GameSaveData::StringPrefList().size();
    size_t dates = GameSaveData::DatePrefList().size();
    // The returned pointer is dropped at once; the list entry alone keeps the preference.
    LocalPrefsBool::Make("EnrolledFlag", true);
    LocalPrefsString::Make("EnrolledText", "");
    LocalPrefsDateTime::Make("EnrolledDate", DateTime::MinValue());
    EXPECT_EQ(GameSaveData::BoolPrefList().size(), bools + 1);
    EXPECT_EQ(GameSaveData::StringPrefList().size(), texts + 1);
    EXPECT_EQ(GameSaveData::DatePrefList().size(), dates + 1);
    EXPECT_EQ(GameSaveData::DatePrefList().back()->Type(), EntryType::DATETIME);
}

TEST_F(PrefRegistryTest, LoadAllPrefsWritesIntegersThenFlagsThenTextsThenDates) {
    // Preferences of different kinds on one key show the order: the last kind written wins.
    LocalPrefsInt::Make("OrderIntText", 5);
    LocalPrefsString::Make("OrderIntText", "text");
    LocalPrefsDateTime::Make("OrderBoolDate", DateTime::FromCivil(2020, 5, 6));
    // Made after the date on the same key, so the date's win below comes from the order of kinds
    // and not from the order of making.
    LocalPrefsBool::Make("OrderBoolDate", true);
    // Within a kind, the first made writes its default and the later ones keep it.
    LocalPrefsInt::Make("OrderFirst", 1);
    LocalPrefsInt::Make("OrderFirst", 2);

    LogCapture log;
    GameSaveData::LoadAllPrefs();
    EXPECT_EQ(log.Count("CLOUD SAVES: Loading all prefs"), 1u);
    // The integer pass stored 5 first. To the text preference a number reads as its default, so it
    // then wrote its own text over it.
    EXPECT_EQ(store().GetString("OrderIntText"), "text");
    EXPECT_EQ(store().GetString("OrderBoolDate"), "05/06/2020 00:00:00");
    EXPECT_EQ(store().GetInt("OrderFirst"), 1);

    // Empties the store so that the second pass has to write the defaults again; otherwise the
    // results of the first would satisfy the checks.
    store().DeleteAll();
    GameSaveData::LoadAllPrefsIntoCloud();
    // The capture has been running since before the first pass, so two means that this pass logged
    // the line once more.
    EXPECT_EQ(log.Count("CLOUD SAVES: Loading all prefs"), 2u);
    EXPECT_EQ(store().GetString("OrderIntText"), "text");
    EXPECT_EQ(store().GetInt("OrderFirst"), 1);
}

}  // namespace
}  // namespace klonky
