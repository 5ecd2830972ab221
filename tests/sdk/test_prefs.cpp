/*
 * Checks the preference entries that wrap PlayerPrefs, the text codecs for lists and maps, and
 * small date and text helpers. An entry compares a new value with the current one, writes to
 * storage when they differ, and then raises OnChanged. The tests therefore watch three things: the
 * stored text, the number of writes per key, and the values subscribers hear. List entries store
 * their content through comma-separated text, so a codec failure also decides what a list holds
 * after loading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/SdkExtensions.h"

using namespace ZorvanSdk;
using engine::LogCapture;
using engine::PlayerPrefs;
using Q = ZorvanSdk::QuabeSerializationExtensions;

namespace {

// Tests that touch preferences or the fake clock use this fixture. The codec and plain helper
// tests need neither and use TEST.
class PrefEntryTest : public sdktest::SdkTest {};

TEST_F(PrefEntryTest, IntWritesOnlyOnChange) {
    PlayerPrefInt entry("coins");
    std::vector<int> heard;
    entry.OnChanged.Subscribe([&](int v) { heard.push_back(v); });
    EXPECT_FALSE(entry.HasKey());
    entry.SetValue(0);  // equals the absent value
    EXPECT_EQ(prefs->Writes("coins"), 0);
    entry.SetValue(5);
    entry.SetValue(5);
    EXPECT_EQ(prefs->Writes("coins"), 1);
    entry.SetBoolValue(true);  // 5 already counts as true
    EXPECT_EQ(prefs->Writes("coins"), 1);
    // This is a real change from 5 to 0, so it is written and raised. Subscribers hear 5 and 0 and
    // nothing for the calls that changed nothing.
    entry.SetBoolValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(heard, (std::vector<int>{5, 0}));

    // Giving a default to an int entry writes it during construction if the key is absent. That
    // one write is why the second entry reads 3 and ignores its own default of 9.
    PlayerPrefInt withDefault("start", 3);
    PlayerPrefInt again("start", 9);  // the key exists now: nothing written
    EXPECT_EQ(again.Value(), 3);
    EXPECT_EQ(prefs->Writes("start"), 1);
    EXPECT_EQ(PlayerPrefInt(PlayerPrefEnum::played).Key(), "extra_played");
}

TEST_F(PrefEntryTest, LongCachesAndStoresDecimalText) {
    // The value does not fit in 32 bits, which is why it is kept as decimal text. It is stored
    // before the entry is built so that the entry can read it.
    PlayerPrefs::SetString("big", "9000000000");
    PlayerPrefLong entry("big");
    EXPECT_EQ(entry.Value(), 9000000000LL);
    std::vector<long long> heard;
    entry.OnChanged.Subscribe([&](long long v) { heard.push_back(v); });
    // The count is taken as a baseline, because the direct SetString above may itself have been
    // counted.
    int before = prefs->Writes("big");
    entry.SetValue(9000000000LL);
    EXPECT_EQ(prefs->Writes("big"), before);
    entry.SetValue(-12);
    EXPECT_EQ(PlayerPrefs::GetString("big"), "-12");
    EXPECT_EQ(heard, (std::vector<long long>{-12}));
}

TEST_F(PrefEntryTest, LongWithUnreadableStoredTextFallsBackToZero) {
    // The whole text must be a number. The leading 12 is not salvaged: the value becomes 0 and one
    // error line names the key.
    PlayerPrefs::SetString("ltv", "12abc");
    LogCapture cap;
    PlayerPrefLong entry("ltv");
    EXPECT_EQ(entry.Value(), 0);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(cap.Lines()[0].text.find("ltv"), std::string::npos);
    entry.SetValue(4);  // the next change replaces the bad text
    EXPECT_EQ(PlayerPrefs::GetString("ltv"), "4");
}

TEST_F(PrefEntryTest, StringWritesOnlyOnChangeAndKnowsExistence) {
    // Unlike the int entry, a string entry does not store its default. Value gives "a" while
    // storage has no key, so setting "a" writes nothing and Exist stays false.
    PlayerPrefString entry("name", "a");
    EXPECT_EQ(entry.Value(), "a");
    entry.SetValue("a");
    EXPECT_EQ(prefs->Writes("name"), 0);
    EXPECT_FALSE(entry.Exist());
    entry.SetValue("b");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "b");
    EXPECT_TRUE(entry.Exist());
    entry.SetValue("");
    EXPECT_FALSE(entry.Exist());  // present but empty
    // Clear removes the key, so Value goes back to the default instead of the empty text.
    entry.Clear();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_EQ(entry.Value(), "a");
}

TEST_F(PrefEntryTest, ListSavesEachChangeAndWorksOnACopyOfTheDefault) {
    std::vector<int> def{1, 2};
    PlayerPrefListInt list("ids", def);
    // Changing Current must not alter defaultValue, or a later fallback to the default would
    // return edited data. The push and pop on Current bypass the entry's own methods, so they are
    // undone before saving is checked.
    list.Current.push_back(9);
    EXPECT_EQ(list.defaultValue, def);
    list.Current.pop_back();

    list.Add(3);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "1,2,3");
    int writes = prefs->Writes("ids");
    EXPECT_FALSE(list.AddDistinct(2));
    EXPECT_EQ(prefs->Writes("ids"), writes);
    // The list grows to 1,2,3,4 and then 1,2,3,4,2. Remove takes out the first 2, leaving 1,3,4,2,
    // and RemoveAll takes out the other.
    EXPECT_TRUE(list.AddDistinct(2 + 2));
    list.Add(2);
    list.Remove(2);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "1,3,4,2");
    list.RemoveAll(2);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "1,3,4");
    EXPECT_TRUE(list.Contains(4));
    EXPECT_EQ(list.Count(), 3);

    list.Clear();
    // Clearing stores an empty text and keeps the key. A new entry therefore loads an empty list
    // and does not fall back to its default.
    EXPECT_EQ(PlayerPrefs::GetString("ids", "absent"), "");
    EXPECT_EQ(PlayerPrefListInt("ids", def).Count(), 0);
}

TEST_F(PrefEntryTest, ListGetReadsStorageOrTheDefaultText) {
    PlayerPrefListInt list("ids", {7, 8});
    // Get parses storage again on each call and leaves Current alone, so the two can differ after
    // an outside write.
    EXPECT_EQ(list.Get(), (std::vector<int>{7, 8}));
    PlayerPrefs::SetString("ids", "5");
    EXPECT_EQ(list.Get(), (std::vector<int>{5}));
    EXPECT_EQ(list.Current, (std::vector<int>{7, 8}));
}

TEST_F(PrefEntryTest, ListWithUnreadableStoredTextStartsEmptyAndOverwritesIt) {
    // One bad item discards the whole list, including the readable 1, and the default is not used
    // in its place.
    PlayerPrefs::SetString("ids", "1,x");
    LogCapture cap;
    PlayerPrefListInt list("ids", {1});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(cap.Has("Parse err"));
    list.Add(6);
    EXPECT_EQ(PlayerPrefs::GetString("ids"), "6");
}

// ---- codecs ----

TEST(Codecs, ListAndMapReadersWithTheirErrorLines) {
    enum Kind { Ints, Floats, IntMap, FloatMap };
    struct Row {
        Kind kind;
        std::string text;
        std::string expected;  // the result written back as text; maps as "k:v,..."
        bool errorLine;
    };
    // A failure yields an empty result, never the items read before it. Empty text is valid for
    // int lists and maps but an error for float lists. 2147483648 is one above the largest 32-bit
    // int, and a repeated key in a map is an error.
    const Row rows[] = {
        {Ints, "1,2,3", "1,2,3", false},
        {Ints, "", "", false},
        {Ints, " 4 , -5,+6", "4,-5,6", false},
        {Ints, "1,x", "", true},
        {Ints, "1,,2", "", true},
        {Ints, "2147483648", "", true},
        {Ints, "1.5", "", true},
        {Floats, "1.5,-2,1e3", "1.5,-2,1000", false},
        {Floats, "", "", true},
        {Floats, "0.25,abc", "", true},
        {IntMap, "1:10,2:20", "1:10,2:20", false},
        {IntMap, "", "", false},
        {IntMap, "1:10,1:20", "", true},
        {IntMap, "3", "", true},
        {IntMap, "a:1", "", true},
        {FloatMap, "4:0.5", "4:0.5", false},
        {FloatMap, "4:half", "", true},
    };
    for (const Row& r : rows) {
        LogCapture cap;
        std::string got;
        switch (r.kind) {
            case Ints: got = Q::ToString(Q::ListIntFromString(r.text)); break;
            case Floats: got = Q::ToString(Q::ListFloatFromString(r.text)); break;
            case IntMap:
                for (auto [k, v] : Q::DictIntFromString(r.text))
                    got += (got.empty() ? "" : ",") + std::to_string(k) + ":" + std::to_string(v);
                break;
            case FloatMap:
                for (auto [k, v] : Q::DictFloatFromString(r.text))
                    got += (got.empty() ? "" : ",") + std::to_string(k) + ":" + Q::FloatText(v);
                break;
        }
        EXPECT_EQ(got, r.expected) << "input \"" << r.text << "\"";
        if (r.errorLine) {
            ASSERT_EQ(cap.Lines().size(), 1u) << "input \"" << r.text << "\"";
            EXPECT_EQ(cap.Lines()[0].text, "Parse err");
            EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
        } else {
            EXPECT_TRUE(cap.Lines().empty()) << "input \"" << r.text << "\"";
        }
    }
}

TEST(Codecs, WritersAndWhiteSpace) {
    EXPECT_EQ(Q::ToString(std::vector<int>{}), "");
    EXPECT_EQ(Q::ToString(std::vector<int>{-1, 0, 7}), "-1,0,7");
    EXPECT_EQ(Q::ToString(std::vector<float>{0.1f, 2.0f, 1e-5f}), "0.1,2,1E-05");
    // The literal is split before the 7 because a hex escape takes in every hex digit that
    // follows. No-break and em spaces are removed as well as ASCII white space, while the two
    // bytes of é survive.
    EXPECT_EQ(Q::RemoveWhiteSpace(" Wm4k P8\tzT\nq2\r\n\xC2\xA0Lx\xE2\x80\x83" "7\xC3\xA9"), "Wm4kP8zTq2Lx7\xC3\xA9");
}

TEST(SdkHelpers, EpochDaysCutTowardZero) {
    struct Row {
        int y, mo, d, h;
        int days;
    };
    // Noon on 1969-12-31 is half a day before the epoch and cuts to 0. Hour -1 of that day is 25
    // hours before it and cuts to -1, where rounding down would give -2.
    for (Row r : {Row{1970, 1, 1, 0, 0}, Row{1970, 1, 2, 12, 1}, Row{1969, 12, 31, 12, 0}, Row{1969, 12, 31, 0, -1},
                  Row{2024, 3, 1, 0, 19783}, Row{2024, 12, 31, 23, 20088}})
        EXPECT_EQ(SdkExtenstions::GetEpochDate(r.y, r.mo, r.d, r.h), r.days) << r.y << "-" << r.mo << "-" << r.d;
    // The vector holds day, month, year. Read as month first, this would be 1 February and give
    // 31.
    EXPECT_EQ(SdkExtenstions::GetEpochDate(Vector3Int{2, 1, 1970}), 1);

    LogCapture cap;
    // An impossible date logs one line and returns 0, which is also the valid result for
    // 1970-01-01.
    EXPECT_EQ(SdkExtenstions::GetEpochDate(2023, 2, 29), 0);
    EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(PrefEntryTest, EpochDateOfTodayUsesTheLocalDate) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. The time zone
    // belongs to the whole process, so it is restored at the end. The checks in between use
    // EXPECT, which does not return early and skip that.
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    E().fakeClock()->SetWallBase(1704067200000LL + 86400000LL * 3 + 3600000LL);  // 2024-01-04 01:00 UTC
    EXPECT_EQ(SdkExtenstions::GetEpochDate(), 19726);
    setenv("TZ", "EST5", 1);  // UTC-5: 2024-01-03 20:00 there
    tzset();
    EXPECT_EQ(SdkExtenstions::GetEpochDate(), 19725);
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(SdkHelpers, SmallTextAndListHelpers) {
    EXPECT_EQ(SdkExtenstions::LowercaseFirstLetter("LevelStart"), "levelStart");
    EXPECT_TRUE(SdkExtenstions::HasDuplicate({1, 2, 1}));
    EXPECT_FALSE(SdkExtenstions::HasDuplicate({1, 2, 3}));
    // Encoding works on UTF-8 bytes, so é becomes two escapes. A space becomes %20, not a plus,
    // and the tilde stays as it is.
    EXPECT_EQ(SdkExtenstions::PercentEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    const std::string id = ZorvanVesk::Util::AutoId();
    EXPECT_EQ(id.size(), 24u);
    EXPECT_EQ(id.find_first_not_of(ZorvanVesk::Util::AUTO_ID_ALPHABET), std::string::npos);
}

}  // namespace
