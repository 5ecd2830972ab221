// The home manager's panel switch.
#include "platform/engine/ui/Canvas.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using game::HomeBtnState;
using game::HomeBtnType;

// Gives the home manager a bottom bar and four buttons, one of them locked, then switches the
// manager off and on so that each test begins with Home selected. Taps go through the real
// buttons, and the results are read from curPanel, the selected flags and the bar's sorting order.
class SelectPanelTest : public MetaTest {
public:
    std::vector<game::HomeButton*> buttons;
    engine::ui::Canvas* bar = nullptr;

    void SetUp() override {
        MetaTest::SetUp();
        bar = engine::ui::CreateCanvas("PanelBot", 0);
        home->panelBot = bar;
        // The table test finds a button by its enum value, so this order must match the order of
        // HomeBtnType.
        const HomeBtnType types[] = {HomeBtnType::Home, HomeBtnType::Shop, HomeBtnType::Leaderboard, HomeBtnType::Collection};
        for (HomeBtnType t : types) {
            auto* b = engine::GameObject::Create(game::EnumName(t))->AddComponent<game::HomeButton>();
            b->Type = t;
            b->State = t == HomeBtnType::Leaderboard ? HomeBtnState::Lock : HomeBtnState::Unlock;
            buttons.push_back(b);
        }
        home->homeButtons = buttons;
        home->SetActionAllPanels();
        home->gameObject()->SetActive(false);
        home->gameObject()->SetActive(true);  // enabling selects Home afresh
    }
    // Joins the names of all selected buttons, so two at once would read "HomeShop" and fail the
    // comparison, as would none.
    std::string Selected() const {
        std::string out;
        for (game::HomeButton* b : buttons)
            if (b->selected) out += game::EnumName(b->Type);
        return out;
    }
};

TEST_F(SelectPanelTest, PanelSwitchTable) {
    EXPECT_EQ(home->curPanel, HomeBtnType::Home);
    EXPECT_EQ(Selected(), "Home");

    struct Case {
        HomeBtnType tap;
        HomeBtnType panel;
        int order;
        std::string toast;
    };
    // No panel in the table sets 7, so a bar still at 7 proves that a tap left it alone.
    bar->SetSortingOrder(7);
    // The cases build on each other: Shop is tapped from Home, and Collection from Shop, taking
    // the order from 7 to 3 and then to 0.
    const Case cases[] = {
        {HomeBtnType::Home, HomeBtnType::Home, 7, ""},              // the panel shown: nothing at all
        {HomeBtnType::Leaderboard, HomeBtnType::Home, 7, "Coming soon"},  // locked: panel and order kept
        {HomeBtnType::Shop, HomeBtnType::Shop, 3, ""},
        {HomeBtnType::Collection, HomeBtnType::Collection, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.tap));
        std::string toast;
        // The subscription lasts for one case, as does the string it writes to, so a toast cannot
        // carry over into the next.
        auto sub = vars.OnShowNotiAlert.Listen([&](const std::string& t) { toast = t; });
        buttons[static_cast<int>(c.tap)]->Click();
        EXPECT_EQ(home->curPanel, c.panel);
        EXPECT_EQ(Selected(), game::EnumName(c.panel));
        EXPECT_EQ(bar->sortingOrder(), c.order);
        EXPECT_EQ(toast, c.toast);
    }

    // Disabled, the manager forgets the panel; enabled again, Home is selected afresh.
    home->gameObject()->SetActive(false);
    EXPECT_EQ(home->curPanel, HomeBtnType::None);
    home->gameObject()->SetActive(true);
    EXPECT_EQ(home->curPanel, HomeBtnType::Home);
    EXPECT_EQ(Selected(), "Home");
}

}  // namespace
}  // namespace metatest
