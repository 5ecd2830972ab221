// The parameter record's value texts, and the JSON lines the desktop back end writes.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsJsonLines.h"
#include "sdk/tracking_module/ZorvanLogParameter.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using ZorvanSdk::ParameterEnum;
using ZorvanSdk::Zorvan::LogParameter;
using Type = LogParameter::ParamType;

class ParameterTest : public AnalyticsTest {};

TEST_F(ParameterTest, ValueTextsByTypeAndNumberFormat) {
    struct Row {
        LogParameter param;
        std::string separator;
        std::string firebase, attribution, display, minify, log;
    };
    // All parameters are constructed here, before the loop sets a separator, so the commas
    // expected below show that displays are formatted when they are asked for. 2.5f is exact in
    // binary and widens to 2.5, while 0.1f widens to 0.10000000149011612: analytics gets the
    // widened double, the other texts the short form of the float.
    const Row rows[] = {
        {LogParameter(ParameterEnum::success, true), ".", "text:true", "true", "success:Boolean:True", "success:True",
         "BooleanType:True"},
        {LogParameter("won", false), ".", "text:false", "false", "won:Boolean:False", "won:False", "BooleanType:False"},
        {LogParameter(ParameterEnum::name, "win"), ".", "text:win", "win", "name:String:win", "name:win",
         "StringType:win"},
        {LogParameter("level", -12), ".", "int:-12", "-12", "level:Int:-12", "level:-12", "IntType:-12"},
        {LogParameter(ParameterEnum::value, 2.5f), ".", "double:2.5", "2.5", "value:Float:2.5", "value:2.5",
         "FloatType:2.5"},
        // A comma device: displays follow it, analytics and attribution never do.
        {LogParameter("value", 2.5f), ",", "double:2.5", "2.5", "value:Float:2,5", "value:2,5", "FloatType:2,5"},
        {LogParameter("tiny", 0.1f), ",", "double:0.10000000149011612", "0.1", "tiny:Float:0,1", "tiny:0,1",
         "FloatType:0,1"},
        // The copy form takes its type from the argument.
        {LogParameter("copied", true, 7, 1.5f, "x", Type::IntType), ".", "int:7", "7", "copied:Int:7", "copied:7",
         "IntType:7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.display);
        services::DeviceInfo::SetNumberFormat({r.separator});
        EXPECT_TRUE(r.param.Valid());
        EXPECT_EQ(testsupport::KindOf(r.param.Param()) + ":" + testsupport::ValueText(r.param.Param()), r.firebase);
        EXPECT_EQ(r.param.GetValueAsString(), r.attribution);
        EXPECT_EQ(r.param.GetDisplay(), r.display);
        EXPECT_EQ(r.param.GetDisplayMinify(), r.minify);
        EXPECT_EQ(r.param.GetLog(), r.log);
    }
}

TEST_F(ParameterTest, TheAnalyticsValueIsBuiltOnceAndAnUnknownTypeIsMarked) {
    LogParameter p("level", 3);
    // Changing the field after construction reaches only the texts made on demand: attribution
    // reads 4, while the analytics value keeps the 3 it was built with.
    p.intValue = 4;
    EXPECT_EQ(testsupport::ValueText(p.Param()), "3") << "built at construction";
    EXPECT_EQ(p.GetValueAsString(), "4");

    // An unknown type gives an empty text instead of an exception, so a caller needs Valid() to
    // tell it from a string value that is empty.
    LogParameter bad("odd", false, 1, 1.0f, "x", static_cast<Type>(9));
    EXPECT_FALSE(bad.Valid());
    EXPECT_EQ(bad.GetValueAsString(), "");
}

TEST_F(ParameterTest, ALocaleThatIsNotInstalledGivesAPoint) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because the setenv below may invalidate the storage getenv returned. Afterwards saved
    // is only compared with null, which keeps an unset variable apart from an empty one.
    const std::string keep = saved ? saved : "";
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    // Has to follow setenv, so that a number format set earlier does not answer in place of the
    // one taken from the locale.
    services::DeviceInfo::Reset();
    EXPECT_EQ(services::DeviceInfo::GetNumberFormat().decimalSeparator, ".");
    // The environment belongs to the whole process, so later tests would see the made-up locale if
    // it stayed. An ASSERT above would return before this restore when it fails.
    if (saved)
        ::setenv("LC_ALL", keep.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    services::DeviceInfo::SetNumberFormat({","});
    EXPECT_EQ(services::DeviceInfo::GetNumberFormat().Format(1234.5), "1234,5");
    EXPECT_EQ(services::DeviceInfo::GetNumberFormat().Format(3.0f), "3");
}

// ---- the JSON-lines back end ----

class JsonLinesTest : public AnalyticsTest {
protected:
    // Evaluated while the fixture is constructed, when the current test is already known, so each
    // test works in a folder named after itself.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("curbside_jsonl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Reads the file from its start on each call; a missing file gives an empty list. ordered_json
    // keeps the keys as written, which lets a test compare dump() with an exact text.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(dir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));  // throws on a bad line
        return out;
    }
};

TEST_F(JsonLinesTest, EachRecordIsOneLineFlushedAtOnceInOrderWithItsKinds) {
    E().fakeClock()->SetWallBase(1738317600000LL);  // 2025-01-31 10:00:00 UTC
    // Two frames of 0.125 s add 0.25 s to the wall base, hence the .250Z and the frame 2 expected
    // below.
    E().StepFrames(2, 0.125);
    services::JsonLinesAnalytics sink(dir / "analytics.jsonl");
    sink.SetUserProperty("firebase", "level", "1");
    // "level" occurs twice, and both must survive: params are an array of name and value objects,
    // as an object keyed by name could not hold the pair. Kinds survive too, so the text "1" stays
    // quoted and the integer 1 does not.
    sink.LogEvent("firebase", "level_start",
                  {{"level", std::string("1")}, {"phase", int64_t{1}}, {"value", 2.5}, {"level", std::string("2")}});
    sink.LogEvent("appsflyer", "start_level_001", {});

    const auto lines = Lines();  // read while the sink is still open: flushed per line
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"time":"2025-01-31T10:00:00.250Z","frame":2,"client":"firebase","kind":"user_property","name":"level","value":"1"})");
    EXPECT_EQ(lines[1].dump(), R"({"time":"2025-01-31T10:00:00.250Z","frame":2,"client":"firebase","kind":"event","name":"level_start","params":[{"name":"level","value":"1"},{"name":"phase","value":1},{"name":"value","value":2.5},{"name":"level","value":"2"}]})");
    EXPECT_EQ(lines[2]["params"], nlohmann::ordered_json::array());
    EXPECT_EQ(sink.Records().size(), 3u) << "kept in memory too";
}

TEST_F(JsonLinesTest, OddTextsAreEscapedAndInvalidBytesReplaced) {
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    struct Row {
        const char* what;
        std::string in, out;
    };
    // Replacement goes by byte, not by sequence: the three bytes of the surrogate give three
    // U+FFFD, the four bytes past the limit give four, and the two bytes of the cut-off sequence
    // after x give two.
    const Row rows[] = {
        {"quotes, backslash, controls", "a\"b\\c\n\t\x01\x7f", "a\"b\\c\n\t\x01\x7f"},
        {"valid two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"stray bytes", "\xff\xfe", R + R},
        {"an overlong slash", "\xC0\xAF", R + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"cut short at the end", "x\xE2\x82", "x" + R + R},
    };
    services::JsonLinesAnalytics sink(dir / "analytics.jsonl");
    for (const Row& r : rows) {
        sink.LogEvent("firebase", r.in, {{r.in, r.in}});
        sink.SetUserProperty("firebase", "p", r.in);
    }
    sink.LogEvent("firebase", "numbers", {{"nan", std::nan("")}, {"whole", 562.0}, {"big", 1e20}});
    const auto lines = Lines();  // every line parses, as strict UTF-8
    ASSERT_EQ(lines.size(), 2 * std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(lines[2 * i]["name"], rows[i].out);
        EXPECT_EQ(lines[2 * i]["params"][0]["name"], rows[i].out);
        EXPECT_EQ(lines[2 * i]["params"][0]["value"], rows[i].out);
        EXPECT_EQ(lines[2 * i + 1]["value"], rows[i].out);
    }
    EXPECT_EQ(lines.back()["params"].dump(),
              R"([{"name":"nan","value":null},{"name":"whole","value":562.0},{"name":"big","value":1e+20}])");
}

TEST_F(JsonLinesTest, AFileThatCannotBeWrittenCostsOneErrorLineAndKeepsTheRecords) {
    std::filesystem::create_directories(dir / "taken");
    // Opening fails (a folder stands where the file would go); writing fails (a full disk).
    for (const std::filesystem::path& file : {dir / "taken", std::filesystem::path("/dev/full")}) {
        SCOPED_TRACE(file.string());
        // Declared before the sink, so an error raised while opening is captured too, and made
        // anew for each file, so the count of 1 belongs to this sink.
        engine::LogCapture cap;
        services::JsonLinesAnalytics sink(file);
        sink.LogEvent("firebase", "a", {});
        sink.LogEvent("firebase", "b", {});
        // After the failure the sink gives up writing, so the second event repeats no error.
        EXPECT_FALSE(sink.writing());
        EXPECT_EQ(cap.Count("Analytics: cannot write"), 1);
        EXPECT_EQ(sink.Records().size(), 2u);
    }
}

}  // namespace
}  // namespace analytics_test
