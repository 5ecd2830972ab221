#pragma once
// The SDK check: checks that the build's Firebase project is the one the
// publisher registered for the application, and that the runtime classes the kit's
// outside libraries need are present, against a list downloaded at run time. The
// results show as a scrollable list of green and red rows (SdkCheckOverlay.cpp).
//
// Safety: the downloaded list only chooses what the bridge looks up in its own
// table (existence probes); nothing is loaded or run by name.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/WebRequest.h"
#include "platform/services/AndroidBridge.h"

namespace engine::ui {
class Text;
}

namespace ZorvanSdk {

struct ClassMethodRequireData {
    std::string name;
    bool requireContext = false;
    bool isBool = false;
};

// A field item: a bare static-field name, or {"name", "type"}.
struct ClassFieldRequireData {
    std::string name;
    std::optional<std::string> type;  // none: a text item
};

struct ClassRequireData {
    std::string name;
    std::vector<ClassFieldRequireData> fields;
    std::string fieldsText;  // the field array's text form, for the console line
    std::vector<ClassMethodRequireData> methods;
};

struct LibRequiredData {
    std::string name;
    std::vector<std::string> classesName;
    std::vector<std::string> classesNameXOR;
    std::vector<ClassRequireData> classes;
    std::vector<LibRequiredData> deps;

    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxRows = 1000;
    static constexpr size_t kMaxBytes = 1u << 20;
    // Reads the document; none (with the reason) when it is not a JSON array of
    // library records within the limits.
    static std::optional<std::vector<LibRequiredData>> fromJSONArray(const std::string& text, std::string* reason = nullptr);
};

struct LibRequiredDataValidateResult {
    std::string Name;
    bool IsValid = false;
    std::vector<LibRequiredDataValidateResult> deps;
};

class LoadingIndicator;

class ZorvanSdkInspector {
public:
    using Results = std::vector<LibRequiredDataValidateResult>;

    static ZorvanSdkInspector* GetInstance();

    std::optional<std::vector<LibRequiredData>> requiredData;

    // Validates, with the spinner turning, then builds the result overlay.
    void ShowInfo();
    void Validate(std::function<void(Results)> done);
    void LogValidate();
    static void ShowLogValidate(const LibRequiredDataValidateResult& result);
    void GetFirebaseOptions(std::function<void(LibRequiredDataValidateResult)> done);
    // The looked-up project: none on a failed request, "" when unreadable.
    void GetGCPProjectOfApp(std::function<void(std::optional<std::string>)> done);
    // The list text, or none with the error.
    void GetRequiredData(std::function<void(std::optional<std::string>, std::string error)> done);
    static LibRequiredDataValidateResult validateRequireLib(const LibRequiredData& lib);
    static bool IsClassesExistedFields(const std::vector<ClassRequireData>& classes);
    static bool IsClassesNameExisted(const std::vector<std::string>& names);
    static services::BridgeObjectPtr getAndroidContext();
    static void LogInfo(const std::string& message);

    // The result overlay (built in SdkCheckOverlay.cpp).
    static std::shared_ptr<LoadingIndicator> ShowLoadingIndicator();
    static void HideLoadingIndicator(const std::shared_ptr<LoadingIndicator>& loading);
    static void BuildOverlay(const Results& results);
    static int CreateItem(engine::GameObject* content, const LibRequiredDataValidateResult& result, float alignLeft,
                          float alignTop, float itemHeight, int index, int depth);
    static void AssignFont(engine::ui::Text* text);
    static void CreateCloseButton(engine::GameObject* parent);

    // Requests sent so far (both kinds), for tests.
    int requestsSent() const { return requestsSent_; }
    static constexpr const char* kListObject = "public%2Fzorvan-sdk-inspector%2F3rdparty_required_libs_v2.json";

    // Forget the instance (between tests).
    static void ResetStatics();

private:
    std::unique_ptr<engine::WebRequest> Send(const std::string& url, std::function<void(engine::WebRequest&)> done);
    std::vector<std::unique_ptr<engine::WebRequest>> requests_;
    int requestsSent_ = 0;
};

}  // namespace ZorvanSdk
