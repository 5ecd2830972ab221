/*
 * Builds the tutorial panel with its texts stacked in one place and switches between them by
 * activating a single one. The position in StepTexts is the step index used throughout, and the
 * closing text is whichever comes last. Build fills tutObjs, so it has to run before Show or
 * CompleteTut can have an effect; the registered template does this.
 */
#include "game/Popups/PopupTutLv1.h"

#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

// A step can be added by inserting its text before the last entry; Build and CompleteTut take
// their counts from the lists.
const std::vector<std::string>& PopupTutLv1::StepTexts() {
    static const std::vector<std::string> texts{
        "Tap the car the first passengers are waiting for!",
        "Well done! Now tap the car for the next passengers.",
        "Great! Match each car to its passengers.",
        "One more: tap the marked car.",
        "You got it! Clear the lot to win."};
    return texts;
}

void PopupTutLv1::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* go = gameObject();
    Place(GetRect(go), {0.5f, 1}, {0.5f, 1}, {0, -250}, {960, 180});
    Image* bg = go->AddComponent<Image>();
    bg->SetSprite("panel");
    bg->SetColor({1, 1, 1, 0.92f});
    bg->SetRaycastTarget(false);  // board taps pass through the panel
    for (size_t i = 0; i < StepTexts().size(); ++i) {
        const bool closing = i + 1 == StepTexts().size();
        Text* t = CreateText(closing ? "Done" : "Step" + std::to_string(i), go, StepTexts()[i], UiTheme::type().body,
                             pal.text, TextAnchor::MiddleCenter);
        // The text spans -440 to 380 on a panel reaching 480, which keeps it clear of the close
        // button, whose left edge is at 420.
        Place(t->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, 0}, {820, 160});
        t->SetRaycastTarget(false);
        t->gameObject()->SetActive(i == 0);
        tutObjs.push_back(t->gameObject());
    }
    Button* close = CreateButton("BtnClose", go, "", "close", pal.danger);
    Place(GetRect(close->gameObject()), {1, 1}, {0.5f, 0.5f}, {-20, -20}, {80, 80});
    close->onClick.AddListener([this] { Hide(); });
}

// An index out of range leaves the current text showing.
void PopupTutLv1::Show(int tutIndex) {
    if (tutIndex < 0 || tutIndex >= static_cast<int>(tutObjs.size())) return;
    for (size_t i = 0; i < tutObjs.size(); ++i)
        if (tutObjs[i]) tutObjs[i]->SetActive(static_cast<int>(i) == tutIndex);
}

// With five texts this shows index 4. Before Build the list is empty, the index is -1 and Show
// ignores it.
void PopupTutLv1::CompleteTut() { Show(static_cast<int>(tutObjs.size()) - 1); }

void PopupTutLv1::Hide() { engine::GameObject::Destroy(gameObject()); }

int PopupTutLv1::Shown() const {
    for (size_t i = 0; i < tutObjs.size(); ++i)
        if (tutObjs[i] && tutObjs[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void RegisterTutorialPanel(engine::Templates& templates, const std::string& folder) {
    // "Popups" gives "Popups/PopupTutLv1"; an empty folder gives the bare name, without a leading
    // slash.
    const std::string dir = folder.empty() ? "" : folder + "/";
    templates.Register(dir + "PopupTutLv1", [](engine::GameObject* parent) {
        engine::GameObject* go = engine::ui::CreateUIObject("PopupTutLv1", parent);
        go->AddComponent<PopupTutLv1>()->Build();
        return go;
    });
}

}  // namespace game
