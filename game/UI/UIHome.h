#pragma once
// The home screen: settings and play buttons (the play art tells the next level's
// difficulty), the level path, and the second half of a reward claim (items fly to the
// counter or into the play button). The first visit after launch offers the starter
// pack unless it has been granted.
#include <functional>
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PlayEffect;
class PopupManager;
class UIReward;

class UINodeLevel : public engine::Component {
public:
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* levelText = nullptr;
    std::string nodeVisualNormal = "level_node", nodeVisualHard = "level_node", nodeVisualSuperHard = "level_node",
                nodeVisualOff = "level_node";
    // Tints that tell the sprites apart while they share one drawing.
    static constexpr uint32_t kNormalTint = 0x3CC46B, kHardTint = 0xF0544F, kSuperHardTint = 0x9B4DFF, kOffTint = 0xA8B0C0;

    enum class Shown { Normal, Hard, SuperHard, Off };
    Shown shown = Shown::Off;

    void UpdateData(int level, int pos);
};

class UILevelHomeController : public engine::Component {
public:
    enum class ENodePos { First = 0, Second = 1, Other = 2 };

    // Makes one node under content; set when the screen is built.
    std::function<UINodeLevel*(engine::GameObject* content, int index)> nodeLevelPrefab;
    engine::GameObject* content = nullptr;
    std::vector<UINodeLevel*> nodeLevelList;
    bool isStarted = false;
    int numberInitNode = 5;

    void OnEnable() override;
    void UpdateNode();
};

class UIHome : public engine::Component {
public:
    static constexpr int kStarterPack = 7;
    static constexpr double kClaimDelay = 0.2;
    static constexpr double kClaimGap = 0.15;
    static constexpr float kFlyTime = 0.4f;

    engine::ui::Button* settingBtn = nullptr;
    engine::ui::Button* playBtn = nullptr;
    engine::ui::Image* playImage = nullptr;
    engine::ui::Text* playText = nullptr;
    PlayEffect* playEffect = nullptr;
    engine::Transform* uiCoin = nullptr;
    std::string normal = "button_normal", hard = "button_hard", superHard = "button_superhard";
    GameVariables* vars = nullptr;
    PopupManager* popups = nullptr;  // null: the scene's
    bool isShowStarter = false;
    // The granted pack keys; unset: the shop-item service's list.
    std::function<std::vector<int>()> purchasedKeys;

    void Start() override;
    void OnEnable() override;

    void CheckPacks();
    void ClaimRewards(const std::vector<UIReward*>& rewards);
    engine::Routine IeClaimRewards(std::vector<engine::WeakRef<UIReward>> rewards);

    // Items that reached the play button, in order (tests).
    int boostersLanded = 0;

private:
    PopupManager* Popups() const;
    bool wired_ = false;
};

}  // namespace game
