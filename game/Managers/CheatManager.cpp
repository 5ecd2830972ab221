/*
 * BuildCheatManager() makes the canvas, the prompt and the command panel, and binds each button to
 * a method of the manager. Control then runs from OnClick(), which counts presses, to
 * ConfirmButton(), which compares the typed code, to the commands on the panel. The commands write
 * the shared coin and level variables or call the gameplay and data managers, and those that find
 * no such manager skip that step. The theme commands change the sprites of the board's scenery
 * directly.
 */
#include "game/Managers/CheatManager.h"

#include <charconv>
#include <climits>

#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Kernel.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

namespace {
constexpr double kPressWindow = 3.0;  // unscaled seconds from the first counted press
constexpr int kPressesToPrompt = 5;   // the press that finds this count opens the prompt

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
}  // namespace

// The number is read as long long first, so that a value such as 3000000000 is parsed and then
// refused by the range test instead of being cut to int. The whole text must be used up: "12a"
// stops before the end and gives nothing, and "+5" or a leading space fails because from_chars
// accepts neither.
std::optional<int> CheatManager::ParseWhole(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || at != end || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void CheatManager::Start() {
    if (toggleTurn) toggleTurn->onValueChanged.Subscribe([this](bool on) { Turn(on); }, this);
    // Only the index is stored here; the scenery does not change until LoadBgIngame() runs, which
    // also brings the value into range.
    currentThemeIndex = static_cast<int>(ZorvanSdk::RemoteConfigHelper::GetValueInt("ingame_bg_theme", 0));
}

void CheatManager::OnClick() {
    engine::Debug::Log("CheatManager: cheat button");
    // An empty access code turns the panel off.
    if (services::Services::Settings().cheatAccessCode.empty()) return;
    // With the panel open a press closes it and is not counted towards the prompt.
    if (Shown(cheatPanel)) {
        Show(cheatPanel, false);
        return;
    }
    // The first press starts the window, and its end sets the count back to 0. Presses one to five
    // raise the count from 0 to 5, and the sixth finds 5 and opens the prompt. Further presses in
    // the same window find 6 or more and do nothing visible. The window is not extended by later
    // presses.
    if (count == 0) reset_ = engine::Engine::Get().Delay(kPressWindow, [this] { count = 0; }, true, gameObject());
    if (count == kPressesToPrompt) Show(panelPassword, true);
    ++count;
}

void CheatManager::ConfirmButton() {
    const std::string& code = services::Services::Settings().cheatAccessCode;
    // An empty code never matches, even against an empty input, so the panel stays shut if the
    // setting is cleared while the prompt is open. The input is emptied and the prompt closed
    // after a wrong code too, so another try needs the presses again.
    if (passwordInput && !code.empty() && passwordInput->text() == code) Show(cheatPanel, true);
    if (passwordInput) passwordInput->SetTextWithoutNotify("");
    Show(panelPassword, false);
}

void CheatManager::ClosePanel() { Show(cheatPanel, false); }
void CheatManager::Turn(bool isOn) { Show(cheatShow, isOn); }

void CheatManager::Win() {
    GameplayManager* gm = GameplayManager::Instance();
    if (!gm) return;
    gm->Win();
    gm->ShowWin();
}

void CheatManager::Lose() {
    if (GameplayManager* gm = GameplayManager::Instance()) gm->Lose();
}

// No level below 1 is ever stored.
void CheatManager::JumpTo(int level) {
    // Written before the level changes, so whatever reacts to the new level already finds preLevel
    // updated. Replay() comes last because the level has to be in place by then.
    if (DataManager* data = DataManager::Instance()) data->playerData.preLevel = data->playerData.nextLevel;
    // Going back from level 1 asks for 0 and stays on 1, and the replay still happens.
    currentLevel = std::max(1, level);
    if (GameplayManager* gm = GameplayManager::Instance()) gm->Replay();
}

void CheatManager::NextLevel() { JumpTo(currentLevel.Value() + 1); }
void CheatManager::BackLevel() { JumpTo(currentLevel.Value() - 1); }

void CheatManager::SetLevel() {
    if (!levelInput) return;
    if (std::optional<int> v = ParseWhole(levelInput->text())) JumpTo(*v);
}

void CheatManager::SetCoin() {
    if (!coinInput) return;
    // Unreadable text is ignored silently, while a negative total is refused with a warning; 0 is
    // accepted.
    std::optional<int> v = ParseWhole(coinInput->text());
    if (!v) return;
    if (*v < 0) {
        engine::Debug::LogWarning("CheatManager: a coin total below 0 is refused");
        return;
    }
    coin = *v;
}

void CheatManager::ChangeBgIngame() {
    const int rows = bgThemeSO ? static_cast<int>(bgThemeSO->bgThemeList.size()) : 0;
    ++currentThemeIndex;
    // Steps past the last row back to the first: with 3 rows, index 2 becomes 3 and then 0. With
    // no rows the index just grows, and LoadBgIngame() warns and leaves the scenery alone.
    if (rows > 0 && currentThemeIndex >= rows) currentThemeIndex = 0;
    LoadBgIngame();
}

void CheatManager::LoadBgIngame() {
    const int rows = bgThemeSO ? static_cast<int>(bgThemeSO->bgThemeList.size()) : 0;
    if (rows == 0) {
        engine::Debug::LogWarning("CheatManager: the in-game theme table is empty; the background stays");
        return;
    }
    // A remote index outside the table wraps into it.
    currentThemeIndex = ((currentThemeIndex % rows) + rows) % rows;
    // The added row count is for negative values, since % keeps the sign in C++: with 5 rows, -1
    // becomes 4 and 7 becomes 2, so the lookup stays inside the list.
    const IngameTheme& t = bgThemeSO->bgThemeList[static_cast<size_t>(currentThemeIndex)];
    // Pairs each renderer with the sprite name of the same piece; a renderer the board did not
    // supply is skipped. The names are pointers into the table row, so the table must outlive the
    // loop.
    const std::pair<engine::SpriteRenderer*, const std::string*> pieces[] = {
        {root, &t.root}, {ground, &t.ground}, {deco, &t.deco}, {rootCover, &t.rootCover},
        {sign, &t.sign}, {road, &t.road},     {bg, &t.bg}};
    for (auto [r, s] : pieces)
        if (r) r->SetSprite(*s);
}

void CheatManager::ToggleNoAds() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // The flag is only read here; the switch itself goes through DataManager.
    if (isNoAds.Value())
        data->DisableNoAds();
    else
        data->EnableNoAds();
}

void CheatManager::DebugTracking() {
    if (ZorvanSdk::Kernel* k = ZorvanSdk::Kernel::kernel()) k->AddOnScreenDebugLog();
}

// ---- the panel's widgets ----

namespace {
using namespace engine::ui;
constexpr int kCheatCanvasOrder = 1500;  // over the popups, the banner and the overlay
const engine::Color kButton(0.22f, 0.42f, 0.78f, 1);

// Null for an object without a RectTransform, so it is meant for objects the UI factory made.
RectTransform* R(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label, engine::Vec2 at,
                  std::function<void()> fn) {
    Button* b = CreateButton(name, parent, label, "button", kButton);
    Place(R(b->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {440, 96});
    b->onClick.AddListener(std::move(fn));
    return b;
}

InputField* AddInput(engine::GameObject* parent, const std::string& name, engine::Vec2 at, InputField::ContentType type,
                     const std::string& hint) {
    Image* box = CreateImage(name, parent, "pill");
    Place(R(box->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {440, 96});
    auto* in = box->gameObject()->AddComponent<InputField>();
    in->contentType = type;
    in->placeholder = CreateText("Placeholder", box->gameObject(), hint, 36, engine::Color(0.55f, 0.55f, 0.6f, 1));
    in->textComponent = CreateText("Text", box->gameObject(), "", 40, engine::Color(0.1f, 0.1f, 0.1f, 1));
    return in;
}

engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vec2 size) {
    Image* p = CreateImage(name, parent, "", engine::Color(0.1f, 0.12f, 0.18f, 0.94f));
    Place(R(p->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return p->gameObject();
}
}  // namespace

CheatManager* BuildCheatManager(GameVariables& vars, const BoardScenery& scenery) {
    Canvas* canvas = CreateCanvas("CheatManager", kCheatCanvasOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* cheat = root->AddComponent<CheatManager>(vars);
    scenery.AssignTo(*cheat);
    // A table that cannot be loaded or parsed leaves bgThemeSO null, which the theme commands
    // treat as a table with no rows.
    if (auto text = engine::Resources::LoadText(BgThemeSO::kPath))
        if (auto so = BgThemeSO::Parse(*text, BgThemeSO::kPath)) cheat->bgThemeSO = std::make_shared<BgThemeSO>(std::move(*so));

    engine::GameObject* prompt = Panel(root, "PanelPassword", {1000, 520});
    CreateText("Title", prompt, "Access code", 44);
    Place(R(prompt->Find("Title")), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {900, 80});
    cheat->passwordInput = AddInput(prompt, "PasswordInput", {0, 40}, InputField::ContentType::Password, "Code");
    // The callbacks hold a raw pointer to the manager, which is a component of the canvas root
    // above these buttons.
    AddButton(prompt, "BtnConfirm", "Confirm", {0, -120}, [cheat] { cheat->ConfirmButton(); });
    cheat->panelPassword = prompt;

    engine::GameObject* panel = Panel(root, "CheatPanel", {1040, 1500});
    cheat->cheatPanel = panel;
    cheat->levelInput = AddInput(panel, "LevelInput", {-250, 620}, InputField::ContentType::IntegerNumber, "Level");
    AddButton(panel, "BtnSetLevel", "Set level", {250, 620}, [cheat] { cheat->SetLevel(); });
    cheat->coinInput = AddInput(panel, "CoinInput", {-250, 500}, InputField::ContentType::IntegerNumber, "Coins");
    AddButton(panel, "BtnSetCoin", "Set coin", {250, 500}, [cheat] { cheat->SetCoin(); });
    Image* toggleBox = CreateImage("ToggleTurn", panel, "pill", engine::Color(0.9f, 0.9f, 0.9f, 1));
    Place(R(toggleBox->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {-250, 380}, {440, 96});
    auto* toggle = toggleBox->gameObject()->AddComponent<Toggle>();
    Image* check = CreateImage("Checkmark", toggleBox->gameObject(), "", engine::Color(0.2f, 0.8f, 0.3f, 1));
    Place(R(check->gameObject()), {0, 0.5f}, {0, 0.5f}, {20, 0}, {60, 60});
    CreateText("Label", toggleBox->gameObject(), "Commands", 36, engine::Color(0.1f, 0.1f, 0.1f, 1));
    toggle->graphic = check;
    cheat->toggleTurn = toggle;
    AddButton(panel, "BtnClose", "Close", {250, 380}, [cheat] { cheat->ClosePanel(); });

    engine::GameObject* commands = CreateUIObject("Commands", panel);
    Place(R(commands), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {1000, 900});
    cheat->cheatShow = commands;
    // One row per button: its object name and the method it calls. The label is the name without
    // its first three characters, so an entry has to keep the "Btn" prefix.
    const std::pair<const char*, void (CheatManager::*)()> cmds[] = {
        {"BtnWin", &CheatManager::Win},           {"BtnLose", &CheatManager::Lose},
        {"BtnNext", &CheatManager::NextLevel},    {"BtnBack", &CheatManager::BackLevel},
        {"BtnChangeBg", &CheatManager::ChangeBgIngame}, {"BtnNoAds", &CheatManager::ToggleNoAds},
        {"BtnTracking", &CheatManager::DebugTracking}};
    for (size_t i = 0; i < std::size(cmds); ++i) {
        const std::string name = cmds[i].first;
        auto fn = cmds[i].second;
        // Two columns, filled left to right: even entries at x -250, odd ones at 250, and each
        // pair 120 lower. Entry 3 lands at (250, 210) and entry 6 at (-250, -30).
        const engine::Vec2 at{i % 2 ? 250.0f : -250.0f, 330.0f - 120.0f * static_cast<float>(i / 2)};
        // The method pointer is captured by value, as the local `fn` is gone when the button is
        // clicked.
        AddButton(commands, name, name.substr(3), at, [cheat, fn] { (cheat->*fn)(); });
    }
    // Both start hidden; only OnClick() and ConfirmButton() bring them up.
    prompt->SetActive(false);
    panel->SetActive(false);
    return cheat;
}

}  // namespace game
