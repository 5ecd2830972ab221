#include "game/Popups/PopupShop.h"

#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

void PlaceholderPopup::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    bool autoOpen = false;
    if (data) data->TryGet("isAuto", autoOpen);
    isAuto = autoOpen;
    ZorvanTracking::LogShowUI(isAuto ? "auto" : "user", currentLevel->Value(), logName, "home", logName, "open");
}

void PlaceholderPopup::OnPop() {
    PopFinished();
    ZorvanTracking::LogShowUI(isAuto ? "auto" : "user", currentLevel->Value(), logName, "home", logName, "close");
}

void PopupReward::OnPush(const Data* data) {
    PlaceholderPopup::OnPush(data);
    rewards.clear();
    if (data) data->TryGet("rewards", rewards);
    std::string text;
    for (const Reward& r : rewards) {
        if (!text.empty()) text += "\n";
        text += std::string(EnumName(r.id)) + " x" + std::to_string(r.amount);
    }
    if (list) list->SetText(text);
}

namespace {

template <typename T>
void Add(engine::Templates& templates, const std::string& dir, const View::Id& id, const std::string& title,
         const std::string& logName, engine::Vec2 size, std::function<void(T*, engine::GameObject*)> fill = {}) {
    templates.Register(
        dir + id.defaultPrefabName(),
        [=](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject(id.name(), parent);
            T* popup = go->AddComponent<T>();
            popup->logName = logName;
            engine::GameObject* panel = popup->BuildLook(size, title, true);
            engine::ui::Text* note = engine::ui::CreateText("Note", panel, "Coming soon", engine::ui::UiTheme::type().body,
                                                            engine::ui::UiTheme::palette().textDim);
            engine::ui::Place(note->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {size.x - 80, 80});
            note->SetRaycastTarget(false);
            if (fill) fill(popup, panel);
            return go;
        },
        engine::TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));
}

}  // namespace

void RegisterShopPopups(engine::Templates& templates, const std::string& folder,
                        std::function<void(engine::GameObject* panel)> shopRow) {
    const std::string dir = folder.empty() ? "" : folder + "/";
    Add<PopupShop>(templates, dir, PopupConfig::PopupShop, "Shop", "shop", {960, 1200},
                   [shopRow](PopupShop*, engine::GameObject* panel) {
                       if (shopRow) shopRow(panel);
                   });
    Add<PopupStarter>(templates, dir, PopupConfig::PopupStarter, "Starter Pack", "starter_pack", {860, 900});
    Add<PopupJustFun>(templates, dir, PopupConfig::PopupJustFun, "Just For Fun", "just_for_fun", {860, 900});
    Add<PopupNoAds>(templates, dir, PopupConfig::PopupNoAds, "No Ads", "no_ads", {860, 900});
    Add<PopupReward>(templates, dir, PopupConfig::PopupReward, "Reward", "reward", {860, 760},
                     [](PopupReward* popup, engine::GameObject* panel) {
                         popup->list = engine::ui::CreateText("List", panel, "", engine::ui::UiTheme::type().title,
                                                              engine::ui::UiTheme::palette().text);
                         engine::ui::Place(popup->list->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 400});
                         popup->list->SetRaycastTarget(false);
                     });
}

}  // namespace game
