/*
 * Builds one persistent canvas with two popups, each hidden once its buttons are in place. The
 * components that drive them sit on the canvas root rather than on the popups, so hiding a popup
 * does not deactivate its component. The returned struct holds plain pointers into this object
 * tree and owns nothing.
 */
#include "sdk/SdkOverlay.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Function/ForceUpdate.h"
#include "sdk/NoInternetPanel.h"

namespace ZorvanSdk {

namespace {

// Above the game's canvases and the ad loading overlay (999): these popups block play.
constexpr int kSdkOverlayOrder = 1000;

// A full-window backdrop that takes every tap, a card, a title and a line.
engine::GameObject* BuildPopup(engine::GameObject* parent, const std::string& name, const std::string& title,
                               const std::string& line) {
    using namespace engine::ui;
    // Only the shared parts are built here. The caller adds the buttons and then hides the popup.
    engine::GameObject* popup = CreateUIObject(name, parent);
    GetRect(popup)->Stretch();
    Image* backdrop = CreateImage("Backdrop", popup, "", engine::Color{0, 0, 0, 0.72f});
    GetRect(backdrop->gameObject())->Stretch();
    Image* card = CreateImage("Card", popup, "panel_dark");
    // The card spans 450 to each side of the centre and 320 up and down. The other offsets are
    // chosen to fit: the title covers y 145 to 255, the message -60 to 120 and the main button
    // -255 to -125.
    Place(GetRect(card->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 640});
    Text* titleText = CreateText("Title", popup, title, 62, engine::Color::White());
    titleText->fontStyle = engine::ui::FontStyle::Bold;
    Place(GetRect(titleText->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {820, 110});
    Text* lineText = CreateText("Message", popup, line, 46, engine::Color::White());
    Place(GetRect(lineText->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {780, 180});
    return popup;
}

}  // namespace

SdkOverlay CreateSdkOverlay() {
    using namespace engine::ui;
    SdkOverlay o;
    Canvas* canvas = CreateCanvas("SdkOverlay", kSdkOverlayOrder);
    o.root = canvas->gameObject();
    engine::GameObject::DontDestroyOnLoad(o.root);

    engine::GameObject* offline =
        BuildPopup(o.root, "NoInternetPanel", "No internet connection", "Please check your connection and try again.");
    Button* cont = CreateButton("BtnContinue", offline, "Continue", "button", UiTheme::palette().primary);
    Place(GetRect(cont->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {420, 130});
    offline->SetActive(false);
    o.noInternet = o.root->AddComponent<NoInternetPanel>();
    o.noInternet->popup = offline;
    // No listener is attached here: the panel receives the button itself, whereas the update
    // popup's buttons are wired below.
    o.noInternet->continueButton = cont;

    engine::GameObject* update = BuildPopup(o.root, "ForceUpdate", "Update available",
                                            "A new version of the game is ready. Please update to keep playing.");
    Button* btnUpdate = CreateButton("BtnUpdate", update, "Update", "button", UiTheme::palette().primary);
    Place(GetRect(btnUpdate->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {420, 130});
    Button* btnClose = CreateButton("BtnClose", update, "", "close");
    // Centred at (400, 270) and 90 wide, it reaches 445 and 315, just inside the card's top right
    // corner.
    Place(GetRect(btnClose->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 270}, {90, 90});
    update->SetActive(false);
    o.forceUpdate = o.root->AddComponent<ForceUpdate>();
    o.forceUpdate->popupForceUpdate = update;
    o.forceUpdate->closeBtn = btnClose->gameObject();
    o.forceUpdate->autoCheckOnStart = true;
    // The listeners outlive this function, so they capture a copy of the component pointer. A
    // reference to the local o would dangle after the return.
    ForceUpdate* fu = o.forceUpdate;
    btnUpdate->onClick.AddListener([fu] { fu->OnContinueClick(); });
    btnClose->onClick.AddListener([fu] { fu->OnCloseClick(); });
    return o;
}

}  // namespace ZorvanSdk
