#include "sdk/Tool/UIDebugLogPanel.h"

#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace ZorvanSdk {

using namespace engine::ui;

namespace {
// Mirrors the logger's text and filter colours onto the widgets every frame.
class UIDebugLogView : public engine::Component {
public:
    engine::WeakRef<UIDebugLog> log;
    Text* txt = nullptr;
    std::vector<Image*> filterImgs;
    std::vector<engine::GameObject*> filterToggles;
    uint64_t mirrored = UINT64_MAX;
    void LateUpdate() override {
        UIDebugLog* l = log.get();
        if (!l) return;
        if (txt && l->textVersion() != mirrored) {
            txt->SetText(l->text());
            mirrored = l->textVersion();
        }
        const auto& colors = l->filterImageColors();
        const auto& shown = l->filterButtonsShown();
        for (size_t i = 0; i < filterImgs.size(); ++i) {
            if (i < colors.size()) filterImgs[i]->SetColor(colors[i]);
            if (i < shown.size() && filterToggles[i]->activeSelf() != shown[i]) filterToggles[i]->SetActive(shown[i]);
        }
    }
};
}  // namespace

UIDebugLog* BuildUIDebugLogPanel(engine::GameObject* parent, const std::vector<LogType>& accepted,
                                 const std::vector<engine::Color>& colors, int maxLog) {
    engine::GameObject* root = CreateUIObject("UIDebugLog", parent);
    // The logger reads its settings when it wakes.
    root->SetActive(false);
    Place(root->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {10, 10}, {520, 300});
    CreateImage("Background", root, "", engine::Color(0, 0, 0, 0.6f));
    Place(root->Find("Background")->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 300});
    auto* log = root->AddComponent<UIDebugLog>();
    log->acceptedLogs = accepted;
    log->colors = colors;
    log->maxLog = maxLog;

    auto* view = root->AddComponent<UIDebugLogView>();
    view->log = log;
    Text* txt = CreateText("Txt", root, "", 14, engine::Color::White(), TextAnchor::LowerLeft);
    Place(txt->gameObject()->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {8, 8}, {440, 284});
    view->txt = txt;

    Button* close = CreateButton("Close", root, "X", "button", engine::Color(0.22f, 0.42f, 0.78f, 1));
    Place(close->gameObject()->GetComponent<RectTransform>(), {1, 1}, {1, 1}, {-6, -6}, {56, 40});
    close->onClick.AddListener([log] { log->PressClose(); });
    Button* del = CreateButton("DeleteLog", root, "Del", "button", engine::Color(0.22f, 0.42f, 0.78f, 1));
    Place(del->gameObject()->GetComponent<RectTransform>(), {1, 1}, {1, 1}, {-6, -52}, {56, 40});
    del->onClick.AddListener([log] { log->PressDelete(); });
    for (size_t i = 0; i < accepted.size(); ++i) {
        Button* toggle = CreateButton("FilterToggle" + std::to_string(i), root, "", "button", engine::Color(0.3f, 0.3f, 0.35f, 1));
        Place(toggle->gameObject()->GetComponent<RectTransform>(), {1, 1}, {1, 1}, {-6, -98 - 46.0f * i}, {56, 40});
        Image* img = CreateImage("FilterImg", toggle->gameObject(), "", i < colors.size() ? colors[i] : engine::Color::White());
        Place(img->gameObject()->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 24});
        const int position = static_cast<int>(i);
        toggle->onClick.AddListener([log, position] { log->PressFilter(position); });
        view->filterImgs.push_back(img);
        view->filterToggles.push_back(toggle->gameObject());
    }
    root->SetActive(true);
    return log;
}

}  // namespace ZorvanSdk
