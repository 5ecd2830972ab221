/*
 * Registers one factory per popup under a path made of folder and prefab name, so a popup is built
 * only when its template is used. Add supplies the shared factory body, and RegisterMetaPopups
 * pairs each popup type with its id and settings.
 */
#include "game/Popups/MetaPopups.h"

#include "game/PopupFactory/PopupConfig.h"
#include "game/Popups/PopupReward.h"
#include "game/Popups/PopupShop.h"
#include "game/Popups/PopupUnlockBg.h"
#include "game/UI/BgArt.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"

namespace game {

namespace {
template <class P>
void Add(engine::Templates& templates, const std::string& dir, const View::Id& id, engine::TemplateSettings settings) {
    // The name is copied into the closure because the factory runs after this call has returned.
    // Build runs inside the factory, since set-up later attaches listeners to the buttons it
    // makes.
    templates.Register(
        dir + id.defaultPrefabName(),
        [name = id.name()](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
            go->AddComponent<P>()->Build();
            return go;
        },
        std::move(settings));
}
}  // namespace

void RegisterMetaPopups(engine::Templates& templates, const std::string& folder) {
    using engine::TemplateSettings;
    RegisterBgSprites();
    // The folder "Popups" gives "Popups/"; an empty one adds no slash.
    const std::string dir = folder.empty() ? "" : folder + "/";
    // PopupBase has showEffect off by default, so each popup here turns it on.
    Add<PopupUnlockBg>(templates, dir, PopupConfig::PopupUnlockBg, TemplateSettings{}.Set("showEffect", true));
    // The coin counter stays above the reward popup and the shop, so coins are seen landing.
    Add<PopupReward>(templates, dir, PopupConfig::PopupReward, TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));
    Add<PopupShop>(templates, dir, PopupConfig::PopupShop, TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));
    Add<PopupNoAds>(templates, dir, PopupConfig::PopupNoAds, TemplateSettings{}.Set("showEffect", true));
    Add<PopupStarter>(templates, dir, PopupConfig::PopupStarter, TemplateSettings{}.Set("showEffect", true));
    Add<PopupJustFun>(templates, dir, PopupConfig::PopupJustFun, TemplateSettings{}.Set("showEffect", true));
}

}  // namespace game
