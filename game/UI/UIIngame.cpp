/*
 * Builds and runs the bar shown during a level. BuildIngameBar assembles it while inactive and
 * activates it last, so the button wiring in Awake and the subscriptions in OnEnable find their
 * fields set. From then on a level start refreshes the level text, the visible buttons and the
 * scenery sprites, while a change of the no-ads value reaches the buttons directly. Taps queue
 * popups on the popup manager, except replay, which goes through an interstitial call first.
 */
#include "game/UI/UIIngame.h"

#include "game/Board/BoardBuilder.h"
#include "game/Managers/CollectionManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Managers/SOManager.h"
#include "game/SO/BgCollectionSO.h"
#include "game/UI/Widgets.h"
#include "game/Utils/Helper.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

PopupManager* UIIngame::Popups() const { return popups ? popups : PopupManager::Instance(); }

void UIIngame::Awake() {
    // The listeners stay on the buttons for good, so wiring twice would queue each popup twice per
    // tap.
    if (wired_) return;
    wired_ = true;
    // The manager is looked up at the tap, not here, so it may appear after the bar; with none the
    // tap does nothing.
    auto push = [this](const View::Id& id) {
        if (PopupManager* pm = Popups()) pm->QueuePush(id);
    };
    if (shopBtn) shopBtn->onClick.AddListener([push] { push(PopupConfig::PopupShop); });
    if (settingBtn) settingBtn->onClick.AddListener([push] { push(PopupConfig::PopupSetting); });
    if (noAdsBtn) noAdsBtn->onClick.AddListener([push] { push(PopupConfig::PopupNoAds); });
    if (replayBtn)
        replayBtn->onClick.AddListener([this] {
            const int level = vars ? vars->currentLevel.Value() : 1;
            // The replay itself sits in the callback, which finds the gameplay manager when it
            // runs instead of keeping a pointer across the ad.
            ZorvanTracking::ShowInterstitial(
                level, "ingame", "ingame",
                [] {
                    if (GameplayManager* gm = GameplayManager::Instance()) gm->Replay();
                },
                0);
        });
}

void UIIngame::OnEnable() {
    // Both subscriptions belong to whileEnabled_, which OnDisable ends; otherwise each re-enable
    // would add another pair of handlers.
    if (!vars) return;
    vars->OnStartLevel.Subscribe([this] { OnStartLevel(); }, &whileEnabled_);
    vars->isNoAds.Subscribe([this](const bool& v) { ActiveNoAds(v); }, &whileEnabled_);
}

void UIIngame::OnDisable() { whileEnabled_.EndSubscriptions(); }

void UIIngame::OnStartLevel() {
    UpdateLevelText();
    // Level 1 passes false and hides the extra objects; level 2 is the first to pass true.
    ActiveUI(vars && vars->currentLevel.Value() > 1);
    LoadTheme();
}

void UIIngame::UpdateLevelText() {
    if (levelText && vars) levelText->SetText("Level " + std::to_string(vars->currentLevel.Value()));
}

void UIIngame::ActiveUI(bool isActive) {
    Helper::SetActiveAll(objects, isActive);
    // The last two items ignore isActive and test the level again. At level 5 with no-ads bought
    // the starter widget shows and the no-ads button hides; with ads on it is the reverse. At
    // level 1 both are hidden.
    const bool above1 = vars && vars->currentLevel.Value() > 1;
    if (vars && vars->isNoAds.Value()) {
        if (noAdsBtn) noAdsBtn->gameObject()->SetActive(false);
        if (widgetStarter) widgetStarter->gameObject()->SetActive(above1);
    } else {
        if (noAdsBtn) noAdsBtn->gameObject()->SetActive(above1);
        if (widgetStarter) widgetStarter->gameObject()->SetActive(false);
    }
}

void UIIngame::ActiveNoAds(bool value) {
    if (noAdsBtn) noAdsBtn->gameObject()->SetActive(!value);
    if (!value && widgetStarter) widgetStarter->gameObject()->SetActive(true);
}

void UIIngame::LoadTheme() {
    // These defaults stand when there is no collection manager or no background in use.
    BgTheme theme = BgTheme::Restaurant;
    BgThemeEvent event = BgThemeEvent::Day;
    if (CollectionManager* cm = CollectionManager::Instance())
        if (const std::optional<BgSaveData> using_ = cm->GetUsingBg()) {
            theme = using_->bgTheme;
            event = using_->bgThemeEvent;
        }
    // The table is fetched on the first call and kept for the later ones; without it the plain
    // theme is used.
    static const std::shared_ptr<const BgThemeSO> table = SOManager::GetSO<BgThemeSO>(BgThemeSO::kPath);
    const IngameTheme row = table ? table->GetIngameTheme(theme, event) : BgThemeSO::PlainTheme();
    // The pairs point at the strings inside row, so row must outlive the loop. Pieces that were
    // not assigned are skipped.
    const std::pair<engine::SpriteRenderer*, const std::string*> pieces[] = {
        {root, &row.root}, {ground, &row.ground}, {deco, &row.deco}, {rootCover, &row.rootCover},
        {sign, &row.sign}, {road, &row.road},     {bg, &row.bg}};
    for (const auto& [piece, sprite] : pieces)
        if (piece) piece->SetSprite(*sprite);
}

UIIngame* BuildIngameBar(engine::ui::Canvas* canvasIngame, GameVariables& vars, PopupManager* popups,
                         const BoardObjects& board) {
    using namespace engine::ui;
    using engine::GameObject;
    const Palette& pal = UiTheme::palette();
    GameObject* go = CreateUIObject("UIIngame", canvasIngame->gameObject());
    GetRect(go)->Stretch();
    // Awake wires the buttons once they are set.
    go->SetActive(false);
    UIIngame* ui = go->AddComponent<UIIngame>();
    ui->vars = &vars;
    ui->popups = popups;

    // Buttons are 96 wide with centres 110 apart, which leaves 14 between neighbours; keep that
    // step when adding one.
    auto button = [&](const std::string& name, const std::string& sprite, engine::Color color, float x) {
        Button* b = CreateButton(name, go, "", sprite, color);
        Place(GetRect(b->gameObject()), {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -58}, {96, 96});
        return b;
    };
    ui->settingBtn = button("BtnSetting", "settings", pal.secondary, 60);
    ui->replayBtn = button("BtnReplay", "replay", pal.accent, 170);
    ui->shopBtn = button("BtnShop", "shop", pal.primary, 280);
    ui->noAdsBtn = button("BtnNoAds", "noads", pal.danger, 390);
    ui->levelText = CreateText("LevelText", go, "Level 1", UiTheme::type().title, pal.textLight);
    ui->levelText->fontStyle = FontStyle::Bold;
    Place(ui->levelText->rectTransform(), {0.0f, 1.0f}, {0.0f, 0.5f}, {450, -58}, {300, 96});
    ui->levelText->SetRaycastTarget(false);
    // Settings is left out of this list, so it stays visible on level 1 while replay and shop are
    // hidden.
    ui->objects = {ui->replayBtn->gameObject(), ui->shopBtn->gameObject()};

    Button* starterBtn = CreateButton("WidgetStarter", go, "", "star", engine::Color::White());
    // Same spot as the no-ads button: ActiveUI shows at most one of the two.
    Place(GetRect(starterBtn->gameObject()), {0.0f, 1.0f}, {0.5f, 0.5f}, {390, -58}, {96, 96});
    auto* starter = starterBtn->gameObject()->AddComponent<WidgetStarter>();
    starter->openBtn = starterBtn;
    starter->vars = &vars;
    starter->popups = popups;
    ui->widgetStarter = starter;
    starterBtn->gameObject()->SetActive(false);

    board.scenery.AssignTo(*ui);

    // OnEnable subscribes to nothing when vars is null, so vars has to be set before this call.
    go->SetActive(true);
    return ui;
}

}  // namespace game
