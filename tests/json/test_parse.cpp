// The shared JSON reader and what every reader of outside text makes of hostile input:
// nesting far past any of our files, truncated texts, and values too long to print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Board/BoardLayout.h"
#include "game/Configs/PlayerData.h"
#include "game/Objects/LevelData.h"
#include "game/SO/CarSO.h"
#include "game/Tools/LevelSolver.h"
#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/DownloadLevelManager.h"

namespace {

using nlohmann::json;

// What crashed every reader: about 88k open brackets.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    // Writes all the opening marks and then all the closing ones, so a depth of 2 gives [[]]. With
    // the object marks the innermost key has no value, so that form is not valid JSON at any depth
    // and serves just for the refusal past the limit.
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// More than a thousand times the limit of 64. A reader that recursed once per bracket would go
// this deep before it could refuse.
constexpr int kHostileDepth = 88000;

TEST(ParseJson, RefusesNestingPastTheLimitAndSaysWhere) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        // Columns count from 1 and bytes from 0, so the 65th bracket is at column 65, byte 64. In
        // the row with a later line the object is already one level, so the 64th bracket is
        // refused: column 64, and byte 69 after the six bytes of the first line.
        const char* error;
    } cases[] = {
        {"a level's own depth", R"({"garageDatas":[{"cars":[{"position":{"x":1}}]}]})", true, ""},
        {"at the limit", Nested(engine::kJsonMaxDepth), true, ""},
        {"one past the limit", Nested(engine::kJsonMaxDepth + 1), false,
         "nested deeper than 64 levels at line 1, column 65 (byte 64)"},
        {"objects", Nested(engine::kJsonMaxDepth + 1, "{\"k\":", "}"), false, "nested deeper than 64 levels at line 1"},
        {"hostile", Nested(kHostileDepth), false, "nested deeper than 64 levels"},
        {"hostile and unclosed", std::string(kHostileDepth, '['), false, "nested deeper than 64 levels"},
        {"brackets inside a text do not count", "[\"" + std::string(200, '[') + "\\\"[\"]", true, ""},
        {"on a later line", "{\"a\":\n" + Nested(80), false, "nested deeper than 64 levels at line 2, column 64 (byte 69)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::JsonParse p = engine::ParseJson(c.text);
        EXPECT_EQ(p.ok(), c.ok);
        // A refused text gives a discarded value, so a caller cannot mistake it for a parsed null
        // or an empty object.
        EXPECT_EQ(p.value.is_discarded(), !c.ok);
        // For the accepted rows the expected text is empty and is found in any string, so those
        // rows rest on the two checks above.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

TEST(ParseJson, ABrokenTextSaysWhereItBroke) {
    struct Case {
        const char* what;
        const char* text;
        // For a truncated text the position is just past its end: the first row has 14 bytes,
        // giving column 15, byte 14. For a wrong literal it is the character that broke it, the
        // closing bracket at byte 4 of [tru].
        const char* error;
    } cases[] = {
        {"truncated", "{\"carDatas\": [", "not valid JSON at line 1, column 15 (byte 14): unexpected end of input"},
        {"truncated on line 3", "{\n  \"a\": 1,\n  \"b\": [1, 2", "not valid JSON at line 3, column 13 (byte 24)"},
        {"empty", "", "not valid JSON at line 1, column 1 (byte 0)"},
        {"bad literal", "[tru]", "not valid JSON at line 1, column 5 (byte 4): invalid literal"},
        {"too large a number", "[1e999]", "not valid JSON"},
    };
    // The number 1e999 is well formed but too large for a double. It is reported as invalid JSON
    // like the others, and not read as infinity.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::JsonParse p = engine::ParseJson(c.text);
        EXPECT_FALSE(p.ok());
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
    // A broken text whose last token is huge still gives a short message.
    engine::JsonParse p = engine::ParseJson("[\"" + std::string(50000, 'a') + "\x01\"]");
    // A raw control character is not allowed inside a JSON string. Coming after 50,000 letters, it
    // makes the token being read when parsing fails that long, and the message must not carry all
    // of it.
    EXPECT_FALSE(p.ok());
    EXPECT_LT(p.error.size(), 260u) << p.error;
}

TEST(JsonQuote, CutsLongValuesWithoutWalkingThemWhole) {
    json deep = json::array();
    json* at = &deep;
    // Each array gets a single child, so it does not grow again and the pointer to that child
    // stays valid.
    for (int i = 0; i < 200000; ++i) at = &at->emplace_back(json::array());  // built, never parsed
    std::string accents;  // "é" is two bytes
    for (int i = 0; i < 80; ++i) accents += "\xC3\xA9";
    std::string sevens = "[";
    while (sevens.size() < 100) sevens += "7,";
    // The loop steps by two characters from one and stops at 101, so the text is trimmed to the
    // 100 that are kept before the dots.
    sevens = sevens.substr(0, 100) + "...";
    struct Case {
        const char* what;
        json value;
        // The limit is 100 bytes of output, with the opening quote included: one quote and 99
        // letters. In the accented row the quote and 49 characters take 99 bytes, and the next one
        // would end at 101, so the cut falls at 99.
        std::string expect;
    } cases[] = {
        {"short", json{{"x", 1}}, R"({"x":1})"},
        {"long text", json(std::string(5000, 'z')), "\"" + std::string(99, 'z') + "..."},
        {"long list", json(std::vector<int>(5000, 7)), sevens},
        // A cut never splits a character.
        {"multi-byte", json(accents), "\"" + accents.substr(0, 98) + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::JsonQuote(c.value), c.expect);
    }
    // Kept out of the table because a Case holds its value by copy, and copying 200,000 nested
    // arrays would recurse through all of them.
    EXPECT_EQ(engine::JsonQuote(deep), std::string(100, '[') + "...");
}

TEST(JsonFields, ListHandsOutTheListWithoutCopyingIt) {
    // A list whose element is nested far deeper than any parsed text can be: reading it
    // must not copy (and so recurse through) the element.
    json doc = {{"rows", json::array()}};
    json* at = &doc["rows"].emplace_back(json::array());
    for (int i = 0; i < 200000; ++i) at = &at->emplace_back(json::array());
    game::JsonFields f("test");
    const json& rows = f.List(doc, "rows", "");
    // Equal addresses show that the very list inside the document was handed out. Comparing
    // contents would not reveal a copy, and would itself recurse through the deep row.
    EXPECT_EQ(&rows, &doc["rows"]);
    EXPECT_EQ(rows.size(), 1u);
    engine::LogCapture log;
    // A key that is absent and a value of the wrong type both give an empty list, so a caller can
    // loop over the result without a check. The wrong type is logged as well.
    EXPECT_TRUE(f.List(doc, "missing", "").empty());
    EXPECT_TRUE(f.List(json{{"rows", 3}}, "rows", "").empty());
    EXPECT_TRUE(log.Has("'rows' is not a list"));
}

// Every reader of outside text, given the hostile nesting, refuses it with one short
// line instead of running out of stack.
TEST(HostileNesting, EveryReaderRefusesIt) {
    const std::string deep = Nested(kHostileDepth);
    const std::string deepInside = "{\"carDatas\":" + deep + ",\"coins\":" + deep + ",\"values\":{\"k\":" + deep + "}}";
    // The second text starts as an ordinary object and puts the nesting under keys the readers
    // look for, so a check of the first characters alone would not be enough.
    for (const std::string& text : {deep, deepInside}) {
        {
            engine::LogCapture log;
            EXPECT_FALSE(game::ParseLevelData(text, "Level file Levels/3").has_value());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Has("Level file Levels/3: nested deeper than 64 levels at line 1"));
        }
        {
            std::string why;
            EXPECT_FALSE(game::PlayerData::FromJson(text, &why).has_value());
            // A result of 0 from rfind with position 0 means the text starts with the phrase. This
            // reader reports through its out parameter instead of the log.
            EXPECT_EQ(why.rfind("nested deeper than 64 levels", 0), 0u) << why;
        }
        {
            services::LocalRemoteConfigClient remote;
            engine::LogCapture log;
            EXPECT_FALSE(remote.LoadJson(text, "values.json"));
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Has("remote config: values.json: nested deeper than 64 levels"));
            EXPECT_TRUE(remote.serverValues().empty());
        }
        {
            // The level tool.
            game::BoardLayout layout;
            game::CarSO cars;
            // The layout and the cars are left at their defaults: the text is refused before any
            // geometry is needed, so the nesting is the sole fault.
            game::levels::LevelCheck check = game::levels::CheckLevel(text, "3.json", 3, {&layout, &cars});
            ASSERT_EQ(check.faults.size(), 1u);
            EXPECT_EQ(check.faults[0].rfind("nested deeper than 64 levels", 0), 0u) << check.faults[0];
        }
        {
            // A level pack's file: refused, and the built-in loader serves.
            ZorvanSdk::DownloadLevelManager packs;
            // The pack hands out the same text for whatever path it is asked for. The lambda holds
            // that text by reference, so the manager must not outlive this pass of the loop.
            packs.UsePack("p", [&](const std::string&) { return std::optional<std::string>(text); });
            engine::LogCapture log;
            game::LevelData served = packs.GetData<game::LevelData>("3", [](const std::string&) {
                game::LevelData l;
                // Marks the built-in level, so that the served one can be told to come from this
                // loader.
                l.scaleFactor = 0.5f;
                return l;
            });
            EXPECT_EQ(served.scaleFactor, 0.5f);
            EXPECT_TRUE(log.Has("pack file 3 is unreadable, using the built-in one: nested deeper than 64 levels"));
        }
    }
}

TEST(LongValues, ErrorLinesQuoteAtMostAHundredCharacters) {
    const std::string huge(100000, 'q');
    std::string longList = "[";
    // Gives 30,003 characters of plain, shallow list. What is tried here is the length of a value,
    // not its depth.
    for (int i = 0; i < 15000; ++i) longList += "1,";
    longList += "1]";
    {
        engine::LogCapture log;
        auto level = game::ParseLevelData(R"({"carDatas":[{"eColor":")" + huge + R"("}, {"eColor":1,"position":)" +
                                              longList + "}],\"scaleFactor\":\"" + huge + "\"}",
                                          "Level file Levels/4");
        // Unlike hostile nesting, values of the wrong kind do not refuse the level. Each of the
        // three bad fields is logged and the rest is still read.
        ASSERT_TRUE(level.has_value());
        ASSERT_GE(log.Lines().size(), 3u);
        // A full quote with its dots takes 103 characters, leaving at most 96 for the source name
        // and the reason.
        for (const auto& l : log.Lines()) EXPECT_LT(l.text.size(), 200u) << l.text.substr(0, 300);
    }
    {
        std::string why;
        engine::LogCapture log;
        auto record = game::PlayerData::FromJson(R"({"coins":")" + huge + R"(","restoredPacks":[")" + huge + "\"]}", &why);
        ASSERT_TRUE(record.has_value());
        ASSERT_GE(log.Lines().size(), 2u);
        for (const auto& l : log.Lines()) EXPECT_LT(l.text.size(), 200u) << l.text.substr(0, 300);
    }
    {
        services::LocalRemoteConfigClient remote;
        engine::LogCapture log;
        EXPECT_TRUE(remote.LoadJson(R"({"fetch":")" + huge + "\"}", "values.json"));
        // A wrong value type costs one line, while the load itself still succeeds.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_LT(log.Lines()[0].text.size(), 200u);
    }
}

TEST(RemoteConfigFile, ADirectoryOrATruncatedFileSaysSo) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside_json_remote_dir";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "values.json";
    std::ofstream(file) << "{\"values\": {\n  \"level_go_home\": 5,\n  \"pack\": {\"id\": ";
    struct Case {
        const char* what;
        std::string path;
        const char* logged;
    } cases[] = {
        {"a directory", dir.string(), "is a directory, not a JSON file"},
        {"truncated", file.string(), "values.json: not valid JSON at line 3, column 18 (byte 52): unexpected end of input"},
        {"missing", (dir / "none.json").string(), "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services::LocalRemoteConfigClient remote;
        engine::LogCapture log;
        EXPECT_FALSE(remote.LoadFile(c.path));
        // With a single line logged, the two checks that follow must both match it: the reason and
        // the consequence belong to one message.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Has(c.logged)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Has("serving no remote values"));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
