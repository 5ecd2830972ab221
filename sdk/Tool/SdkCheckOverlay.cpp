// The SDK check's result overlay: a full-screen scrollable list of rows, green for
// a pass and red (bold italic) for a failure, indented by depth, with Close.
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Tool/LoadingIndicator.h"
#include "sdk/Tool/SdkCheck.h"

namespace ZorvanSdk {

using namespace engine::ui;

namespace {
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string Pair(engine::Vec2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }

RectTransform* Rect(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

void Stretch(RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}
}  // namespace

std::shared_ptr<LoadingIndicator> ZorvanSdkInspector::ShowLoadingIndicator() {
    auto loading = std::make_shared<LoadingIndicator>();
    loading->StartLoading();
    return loading;
}

void ZorvanSdkInspector::HideLoadingIndicator(const std::shared_ptr<LoadingIndicator>& loading) {
    if (loading) loading->StopLoading();
}

void ZorvanSdkInspector::AssignFont(Text* /*text*/) {
    // Every text draws in the engine's one bundled font (DejaVu Sans).
}

void ZorvanSdkInspector::BuildOverlay(const Results& results) {
    Canvas* canvas = CreateCanvas("Canvas", LoadingIndicator::kCanvasOrder);
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    scaler->referenceResolution = {800, 600};  // the scaler's own defaults
    scaler->matchWidthOrHeight = 0;

    engine::GameObject* scrollView = CreateUIObject("ScrollView", canvas->gameObject());
    Stretch(Rect(scrollView));
    auto* scroll = scrollView->AddComponent<ScrollRect>();

    engine::GameObject* viewport = CreateUIObject("Viewport", scrollView);
    Stretch(Rect(viewport));
    Rect(viewport)->SetPivot({0.5f, 0.5f});
    viewport->AddComponent<Mask>()->showMaskGraphic = true;
    viewport->AddComponent<Image>()->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));

    engine::GameObject* content = CreateUIObject("Content", viewport);
    RectTransform* contentRt = Rect(content);
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetSizeDelta({0, 0});
    contentRt->SetAnchoredPosition({0, 0});
    scroll->content = contentRt;

    int row = 0;
    for (const auto& r : results) {
        const int below = CreateItem(content, r, 20, 100, 80, row, 0);
        row += below + 1;
    }
    scroll->viewport = Rect(viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    contentRt->SetSizeDelta({0, static_cast<float>(row) * 80 + 180});
    CreateCloseButton(canvas->gameObject());
}

int ZorvanSdkInspector::CreateItem(engine::GameObject* content, const LibRequiredDataValidateResult& result, float alignLeft,
                                   float alignTop, float itemHeight, int index, int depth) {
    engine::GameObject* go = CreateUIObject("Item " + result.Name, content);
    auto* text = go->AddComponent<Text>();
    text->SetText(result.Name);
    text->alignment = TextAnchor::MiddleLeft;
    AssignFont(text);
    text->SetFontSize(28);
    text->richText = false;  // a name from the list is shown as written
    if (result.IsValid) {
        text->SetColor(engine::Color(0, 1, 0, 1));
    } else {
        text->SetColor(engine::Color(1, 0, 0, 1));
        text->fontStyle = FontStyle::BoldItalic;
    }
    RectTransform* rt = Rect(go);
    const float screenW = static_cast<float>(services::DeviceInfo::ScreenWidth());
    rt->SetSizeDelta({screenW - 50, itemHeight});
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({alignLeft + static_cast<float>(depth) * 20, -(static_cast<float>(index) * itemHeight) - alignTop});
    LogInfo("createItem " + result.Name + " , " + std::to_string(index) + " , " + std::to_string(depth) + " , " +
            std::to_string(services::DeviceInfo::ScreenWidth()) + " , " + std::to_string(services::DeviceInfo::ScreenHeight()) +
            " , " + Num(services::DeviceInfo::ScreenDpi()) + " , " + Pair(rt->anchorMin()) + " , " + Pair(rt->anchorMax()));
    int below = 0;
    int next = index + 1;
    for (const auto& child : result.deps) {
        const int c = CreateItem(content, child, alignLeft, alignTop, itemHeight, next, depth + 1);
        next += c + 1;
        below += c + 1;
    }
    return below;
}

void ZorvanSdkInspector::CreateCloseButton(engine::GameObject* parent) {
    engine::GameObject* go = CreateUIObject("CloseButton", parent);
    RectTransform* rt = Rect(go);
    Place(rt, {1, 1}, {1, 1}, {-30, -30}, {100, 50});
    Image* img = go->AddComponent<Image>();
    img->SetColor(engine::Color(0, 1, 0, 1));
    Button* button = go->AddComponent<Button>();
    engine::GameObject* overlay = parent;
    engine::WeakRef<engine::GameObject> target(overlay);
    button->onClick.AddListener([target] {
        if (engine::GameObject* o = target.get()) engine::GameObject::Destroy(o);
    });
    Text* label = CreateText("ButtonText", go, "Close", 28, engine::Color(0, 0, 0, 1), TextAnchor::MiddleCenter);
    AssignFont(label);
    Place(Rect(label->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
}

}  // namespace ZorvanSdk
