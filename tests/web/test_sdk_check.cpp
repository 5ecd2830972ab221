/*
 * Checks the inspector's library validation and its on-screen report against a table of fake Java
 * classes and a local HTTP server. The fixture answers the project lookup and the library list
 * from plain fields, so a test sets those and the class table, calls Validate and reads the rows:
 * Firebase first, then the list in order. The downloaded list is kept in statics, so process state
 * is reset around each test, and ResetStatics forces a new download within one. The overlay and
 * spinner are tested on their own and then together through ShowInfo.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Tool/LoadingIndicator.h"
#include "sdk/Tool/SdkCheck.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/ui/FakeDrawTarget.h"
#include "tests/web/LocalServer.h"

using namespace ZorvanSdk;
using services::AndroidBridge;
using services::BridgeClass;
using services::BridgeField;
using services::BridgeMethod;
using Row = LibRequiredDataValidateResult;

namespace {

// A class with a present raw handle and nothing else.
BridgeClass Plain() { return {}; }

// The route handlers read the fields below while serving a request, with no lock, so change them
// only between Validate calls. The defaults give a passing Firebase row and an empty library list.
class SdkCheckTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine_;
    webtest::LocalServer server;
    std::string project = "proj-1";
    std::string lookupBody;  // when set, answered instead of the project id
    int lookupStatus = 200;
    std::string list = "[]";
    int listStatus = 200;

    SdkCheckTest() {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        engine_->System<engine::ui::UiSystem>().SetScreenSize(540, 960);
        server.server.Get("/public/gcp/project_id", [this](const httplib::Request&, httplib::Response& res) {
            res.status = lookupStatus;
            // An empty lookupBody selects the default body, not an empty answer: with project
            // proj-1 the server sends {"gcloud_proj_id":"proj-1"}, whatever the status is.
            res.set_content(lookupBody.empty() ? "{\"gcloud_proj_id\":\"" + project + "\"}" : lookupBody,
                            "application/json");
        });
        server.server.Get(R"(/b/o/(.*))", [this](const httplib::Request&, httplib::Response& res) {
            res.status = listStatus;
            res.set_content(list, "application/json");
        });
        server.Start();
        services::ServiceSettings s;
        s.firebaseProjectId = "proj-1";
        s.sdkInspectorLookupHost = server.Url("");
        s.sdkInspectorStoragePrefix = server.Url("/b/o/");
        services::Services::SetSettings(s);
        SetFirebase("proj-1");
    }
    ~SdkCheckTest() override {
        // The engine is destroyed here rather than with the members, so that it goes while the
        // server and the memory prefs are still in place.
        engine_.reset();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }
    // Builds the chain getInstance, getOptions, getProjectId from the inside out, because each
    // object is stored in the method that returns it. A second call replaces the class, which lets
    // a test change the app's project id midway.
    void SetFirebase(const std::string& id) {
        auto options = std::make_shared<services::BridgeObject>();
        options->methods["getProjectId"].text = id;
        auto app = std::make_shared<services::BridgeObject>();
        app->methods["getOptions"].object = options;
        BridgeClass cls;
        cls.methods["getInstance"].object = app;
        AndroidBridge::SetClass("com.google.firebase.FirebaseApp", cls);
    }
    // Turns the callback into a return value by stepping the engine until the optional is filled.
    // The optional tells an answer without rows from no answer; if the wait ends without one, the
    // expectation fails and an empty vector comes back.
    std::vector<Row> Validate() {
        std::optional<std::vector<Row>> out;
        ZorvanSdkInspector::GetInstance()->Validate([&](std::vector<Row> r) { out = std::move(r); });
        EXPECT_TRUE(webtest::PumpUntil(*engine_, [&] { return out.has_value(); }));
        return out.value_or(std::vector<Row>{});
    }
};

TEST_F(SdkCheckTest, RowTruthTableOnABridgeTable) {
    // A, B and C exist, so Z and Q are the missing names. In the first library both the
    // classesName group and the XOR group are complete, and having both is as red as having
    // neither.
    for (const char* c : {"A", "B", "C"}) AndroidBridge::SetClass(c, Plain());
    list = R"([
      {"name": "ab_xor_c", "classesName": ["A", "B"], "classesNameXOR": ["C"]},
      {"name": "names_missing", "classesName": ["A", "Z"]},
      {"name": "names_all", "classesName": ["A", "B"]},
      {"name": "nothing", "deps": [{"name": "dep", "classesName": ["A"]}]},
      {"name": "classes_ok", "classes": [{"name": "A"}]},
      {"name": "classes_missing", "classes": [{"name": "Q"}]}
    ])";
    std::vector<Row> rows = Validate();
    // Six libraries plus the Firebase row make seven, so entry i of the expected table is compared
    // with row i + 1.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].Name, "Firebase Google Service");
    EXPECT_TRUE(rows[0].IsValid);
    const std::vector<std::pair<std::string, bool>> want = {{"ab_xor_c", false}, {"names_missing", false}, {"names_all", true},
                                                            {"nothing", false},  {"classes_ok", true},     {"classes_missing", false}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i + 1].Name, want[i].first);
        EXPECT_EQ(rows[i + 1].IsValid, want[i].second) << want[i].first;
    }
    ASSERT_EQ(rows[4].deps.size(), 1u);
    EXPECT_TRUE(rows[4].deps[0].IsValid);  // a library's own flag ignores its children
    EXPECT_EQ(AndroidBridge::OpenClasses(), 0);

    // XOR: only C green, only A and B green, none red.
    struct Case {
        std::vector<std::string> present;
        bool valid;
    } xors[] = {{{"C"}, true}, {{"A", "B"}, true}, {{}, false}};
    for (const Case& k : xors) {
        AndroidBridge::ClearClasses();
        for (const auto& c : k.present) AndroidBridge::SetClass(c, Plain());
        LibRequiredData lib;
        lib.classesName = {"A", "B"};
        lib.classesNameXOR = {"C"};
        EXPECT_EQ(ZorvanSdkInspector::validateRequireLib(lib).IsValid, k.valid);
    }
    EXPECT_EQ(AndroidBridge::OpenClasses(), 0);
}

TEST_F(SdkCheckTest, FieldAndMethodProbes) {
    // Registers the class as P, gives the entry the same name and checks that single entry. Both
    // arguments are copies, so a caller can change its class and probe it again, as zeroInt does
    // below.
    auto probe = [](BridgeClass cls, ClassRequireData entry) {
        AndroidBridge::SetClass("P", std::move(cls));
        entry.name = "P";
        const bool ok = ZorvanSdkInspector::IsClassesExistedFields({entry});
        EXPECT_EQ(AndroidBridge::OpenClasses(), 0) << "released on every path";
        return ok;
    };
    auto field = [](BridgeField::Type t) {
        BridgeField f;
        f.type = t;
        return f;
    };
    // A typed field counts only when it holds something: unset text, empty text, a bool left at
    // its default and an int left at its default each fail, and the same int passes once it is 3.
    BridgeClass nullText;
    nullText.fields["f"] = field(BridgeField::Type::Text);
    EXPECT_FALSE(probe(nullText, {"", {{"f", std::string("string")}}, "", {}}));
    BridgeClass emptyText = nullText;
    emptyText.fields["f"].text = "";
    EXPECT_FALSE(probe(emptyText, {"", {{"f", std::string("string")}}, "", {}}));
    BridgeClass falseBool;
    falseBool.fields["f"] = field(BridgeField::Type::Bool);
    EXPECT_FALSE(probe(falseBool, {"", {{"f", std::string("bool")}}, "", {}}));
    BridgeClass zeroInt;
    zeroInt.fields["f"] = field(BridgeField::Type::Int);
    EXPECT_FALSE(probe(zeroInt, {"", {{"f", std::string("int")}}, "", {}}));
    zeroInt.fields["f"].number = 3;
    EXPECT_TRUE(probe(zeroInt, {"", {{"f", std::string("int")}}, "", {}}));
    BridgeClass missingField;
    EXPECT_FALSE(probe(missingField, {"", {{"f", std::nullopt}}, "", {}}));

    BridgeClass methods;
    // The two flags in a method entry say that it takes the activity and that it must return a
    // bool. An object result passes only when no bool is asked for.
    methods.methods["obj"].object = std::make_shared<services::BridgeObject>();
    EXPECT_FALSE(probe(methods, {"", {}, "", {{"obj", false, true}}}));  // isBool on an object method: false
    EXPECT_TRUE(probe(methods, {"", {}, "", {{"obj", false, false}}}));
    methods.methods["boom"].error = "java.lang.IllegalStateException: boom";
    EXPECT_FALSE(probe(methods, {"", {}, "", {{"boom", false, false}}}));
    BridgeMethod withActivity;
    withActivity.takesActivity = true;
    withActivity.error = "java.lang.SecurityException: no";
    methods.methods["act"] = withActivity;
    EXPECT_FALSE(probe(methods, {"", {}, "", {{"act", true, false}}}));
}

TEST_F(SdkCheckTest, FirebaseRowTable) {
    struct Case {
        std::string build, looked;
        bool valid;
    } cases[] = {{"proj-1", "proj-1", true}, {"proj-1", "other", false}, {"", "", false}};
    // The row needs the app's own id to equal the id from the lookup. Two empty ids are equal as
    // well, yet the row stays red, so equality alone is not enough.
    for (const Case& k : cases) {
        SetFirebase(k.build);
        project = k.looked;
        EXPECT_EQ(Validate()[0].IsValid, k.valid) << k.build << "/" << k.looked;
    }
    // Answers that name no project: the row is red and the list still follows.
    SetFirebase("proj-1");
    project = "proj-1";
    struct Bad {
        int status;
        std::string body;
    } bad[] = {{404, ""}, {500, ""}, {200, "not json"}, {200, "{}"}, {200, R"({"gcloud_proj_id": 7})"}};
    // The 404 and 500 cases leave the body empty, so the handler still sends the matching proj-1
    // and the status alone must turn the row red. The last case has the right key but a number
    // where a string is expected.
    for (const Bad& b : bad) {
        lookupStatus = b.status;
        lookupBody = b.body;
        const std::vector<Row> rows = Validate();
        ASSERT_FALSE(rows.empty());
        EXPECT_FALSE(rows[0].IsValid) << b.status << " " << b.body;
    }
    lookupStatus = 200;
    lookupBody.clear();
    AndroidBridge::RemoveClass("com.google.firebase.FirebaseApp");  // bridge error
    EXPECT_FALSE(Validate()[0].IsValid);
    // The Firebase class is put back first, so the closed port is the one thing left to fail.
    // Changing a copy of the settings keeps the list address on the running server.
    SetFirebase("proj-1");
    services::ServiceSettings s = services::Services::Settings();
    s.sdkInspectorLookupHost = "http://127.0.0.1:" + std::to_string(webtest::ClosedPort());
    services::Services::SetSettings(s);
    EXPECT_FALSE(Validate()[0].IsValid);
}

TEST_F(SdkCheckTest, TheListIsDownloadedOnceAndBadListsGiveARedRow) {
    list = R"([{"name": "L", "classesName": ["A"]}])";
    AndroidBridge::SetClass("A", Plain());
    Validate();
    // Saving the count makes the test depend on the difference, one more lookup, and not on how
    // many requests the first round needed.
    const int sent = ZorvanSdkInspector::GetInstance()->requestsSent();
    Validate();
    EXPECT_EQ(ZorvanSdkInspector::GetInstance()->requestsSent(), sent + 1) << "only the lookup again";

    std::string deep = "{\"name\":\"x\"}";
    // Twenty wraps around one leaf put 21 libraries inside one another. Each level is well formed,
    // so the depth is what makes this list unreadable.
    for (int i = 0; i < 20; ++i) deep = "{\"name\":\"x\",\"deps\":[" + deep + "]}";
    for (const std::string& bad : {std::string("{}"), std::string("[1]"), std::string(""),
                                   std::string(R"([{"classes":[{"name":"A","fields":[3]}]}])"),
                                   std::string(R"([{"classes":"x"}])"), "[" + deep + "]"}) {
        // Without the reset the good list from the first part would stay in use, and the bad one
        // would not be requested.
        ZorvanSdkInspector::ResetStatics();
        list = bad;
        std::vector<Row> rows = Validate();
        ASSERT_EQ(rows.size(), 2u) << bad;
        EXPECT_EQ(rows[1].Name.rfind("Required libraries: list unreadable (", 0), 0u) << rows[1].Name;
        EXPECT_FALSE(ZorvanSdkInspector::GetInstance()->requiredData);
    }
    ZorvanSdkInspector::ResetStatics();
    listStatus = 404;
    std::vector<Row> rows = Validate();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Name.rfind("Required libraries: list not downloaded (", 0), 0u) << rows[1].Name;

    ZorvanSdkInspector::ResetStatics();  // over the size limit
    listStatus = 200;
    // 2 << 20 is 2097152 spaces, or 2097154 bytes with the brackets. The text is still a valid
    // empty JSON array, so only its size can fail it, and the row says not downloaded rather than
    // unreadable.
    list = "[" + std::string(2 << 20, ' ') + "]";
    rows = Validate();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Name.rfind("Required libraries: list not downloaded (", 0), 0u) << rows[1].Name;
    EXPECT_FALSE(ZorvanSdkInspector::GetInstance()->requiredData);
}

// ---- overlay and spinner ----

TEST_F(SdkCheckTest, OverlayRowsPositionsAndClose) {
    Row d1a{"D1a", true, {}};
    Row d1{"D1", true, {d1a}};
    Row l{"L", false, {d1, Row{"D2", true, {}}}};
    ZorvanSdkInspector::BuildOverlay({Row{"Firebase", true, {}}, l});
    engine_->StepFrames(1);
    using engine::ui::UiTest;
    const char* names[] = {"Firebase", "L", "D1", "D1a", "D2"};
    // Rows run depth first, so D1a comes before D2. Each level of nesting adds 20 to x, and each
    // row moves y down by 80 whatever its depth: D2 is the fifth row, one level in, at (40, -420).
    const float xs[] = {20, 20, 40, 60, 40};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* item = UiTest::Find(std::string("Canvas/ScrollView/Viewport/Content/Item ") + names[i]);
        ASSERT_TRUE(item) << names[i];
        auto* rt = item->GetComponent<engine::ui::RectTransform>();
        EXPECT_EQ(rt->anchoredPosition(), (engine::Vec2{xs[i], -100.0f - 80.0f * i})) << names[i];
    }
    auto* l_text = UiTest::Find("Canvas/ScrollView/Viewport/Content/Item L")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(l_text->fontStyle, engine::ui::FontStyle::BoldItalic);
    EXPECT_EQ(l_text->color(), engine::Color(1, 0, 0, 1));
    {
        // The failing row is drawn red in the bold face slanted; passing rows green, upright, regular.
        auto& ui = engine_->System<engine::ui::UiSystem>();
        ui.Layout();
        uitest::FakeDrawTarget target;
        ui.Draw(target);
        int rows = 0;
        for (const uitest::DrawCall* t : target.Texts()) {
            // The close button's label is a text draw too. Skipping it lets the final count of 5
            // show that each row was drawn once.
            if (t->text == "Close") continue;
            ++rows;
            const bool failing = t->text == "L";
            EXPECT_EQ(t->bold, failing) << t->text;
            EXPECT_EQ(t->italic, failing) << t->text;
            EXPECT_EQ(t->color, failing ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1)) << t->text;
        }
        EXPECT_EQ(rows, 5);
    }
    auto* content = UiTest::Find("Canvas/ScrollView/Viewport/Content")->GetComponent<engine::ui::RectTransform>();
    // The height is 180 plus 80 for each row: 580 for the five rows here and 260 for the single
    // row below.
    EXPECT_EQ(content->sizeDelta().y, 580);
    ASSERT_TRUE(UiTest::Click("Canvas/CloseButton"));
    engine_->StepFrames(1);
    EXPECT_FALSE(UiTest::Find("Canvas"));

    ZorvanSdkInspector::BuildOverlay({Row{"Only", true, {}}});
    engine_->StepFrames(1);
    EXPECT_EQ(UiTest::Find("Canvas/ScrollView/Viewport/Content")->GetComponent<engine::ui::RectTransform>()->sizeDelta().y, 260);
}

TEST_F(SdkCheckTest, SpinnerShowsItsSquareTexture) {
    auto loading = ZorvanSdkInspector::ShowLoadingIndicator();
    engine_->StepFrames(1);
    using engine::ui::UiTest;
    engine::GameObject* go = UiTest::Find("LoadingCanvas/LoadingImage");
    ASSERT_TRUE(go);
    auto* img = go->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(img && img->texture());
    const engine::Texture2D& tex = *img->texture();
    EXPECT_EQ(tex.width, 96);
    EXPECT_EQ(tex.height, 96);
    // Four bytes a pixel make 96 x 96 x 4 = 36864. The loop below asserts instead of expecting, so
    // a wrong colour stops at the first bad byte rather than reporting thousands.
    ASSERT_EQ(tex.pixels.size(), 96u * 96u * 4u);
    const uint8_t orange[4] = {255, 108, 37, 255};
    for (size_t i = 0; i < tex.pixels.size(); ++i) ASSERT_EQ(tex.pixels[i], orange[i % 4]) << i;
    EXPECT_EQ(img->color(), engine::Color::White());  // the texels show as they are
    EXPECT_EQ(go->GetComponent<engine::ui::RectTransform>()->sizeDelta(), (engine::Vec2{100, 100}));

    auto& ui = engine_->System<engine::ui::UiSystem>();
    ui.Layout();
    uitest::FakeDrawTarget target;
    ui.Draw(target);
    int textured = 0;
    for (const auto& c : target.calls)
        if (c.kind == uitest::DrawCall::Textured && c.texture == img->texture()) ++textured;
    EXPECT_EQ(textured, 1);
    ZorvanSdkInspector::HideLoadingIndicator(loading);
}

TEST_F(SdkCheckTest, SpinnerTurnsInScaledTimeAndEndsWithItsImage) {
    auto loading = ZorvanSdkInspector::ShowLoadingIndicator();
    engine_->StepFrames(30, 1.0 / 60);
    // Thirty frames of 1/60 s are half a second, so 100 degrees means 200 degrees a second. One
    // frame turns the image about 3.3 degrees, so the margin of 4 allows for one frame more or
    // less.
    EXPECT_NEAR(loading->angle(), 100, 4);
    engine_->RegisterScene("Other", [] {});
    // The new scene takes the image away while the routine still runs, so the routine has to cope
    // with an empty reference. isLoading stays true until HideLoadingIndicator is called.
    engine_->LoadScene("Other");
    engine_->StepFrames(3);
    EXPECT_FALSE(loading->loadingImageObject.get());
    EXPECT_TRUE(loading->isLoading);  // still loading, but the routine has nothing to turn
    ZorvanSdkInspector::HideLoadingIndicator(loading);
    EXPECT_FALSE(loading->isLoading);
}

TEST_F(SdkCheckTest, ShowInfoStopsTheSpinnerAndBuildsTheOverlayEvenWhenTheListIsBad) {
    list = "not json";
    ZorvanSdkInspector::GetInstance()->ShowInfo();
    using engine::ui::UiTest;
    EXPECT_TRUE(UiTest::Find("LoadingCanvas"));
    ASSERT_TRUE(webtest::PumpUntil(*engine_, [] { return UiTest::Find("Canvas/CloseButton") != nullptr; }));
    // The overlay can appear before the spinner's canvas is gone; one more frame lets the removal
    // take effect.
    engine_->StepFrames(1);
    EXPECT_FALSE(UiTest::Find("LoadingCanvas"));
}

}  // namespace
