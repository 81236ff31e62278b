// The main menu's panels and links: the privacy notice at the start, the back key offering
// the rate-us or the leave-the-game panel, and the three links handed to the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ScriptRunner.h"
#include "services/AdsIds.h"
#include "shell/MainMenuButtons.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// The panels on their own, without a MenuManager: the component reads the back key itself.
void BuildPanelsAlone(platform::Scene&) {
    // Builds the smallest scene the component can work in: one "Menu" object with the component
    // and its three panels as children, so a test finds a panel by the path "Menu/" plus its name.
    GameObject* menu = GameObject::Create("Menu");
    auto* buttons = menu->AddComponent<MainMenuButtons>();
    buttons->ExistPanel = GameObject::Create("Exist", menu);
    buttons->RateUs = GameObject::Create("RateUs", menu);
    buttons->GDPRPanel = GameObject::Create("GDPR", menu);
    // Hidden at the start, so a panel that a test later sees open was opened after the scene was
    // built, not left on by this builder.
    for (GameObject* panel : {buttons->ExistPanel.get(), buttons->RateUs.get(), buttons->GDPRPanel.get()})
        panel->SetActive(false);
    // The links are functions returning the address. Two are given here and the privacy policy
    // link is left unset, which the links test relies on for its no-link case.
    buttons->moreGamesLink = [] { return std::string("https://example.org/more"); };
    buttons->rateUsLink = [] { return std::string("market://details?id=test"); };
}

// Runs the component in two settings: the bare "Panels" scene registered here, and the real main
// menu. Links the game opens land in `opened` in either one, so tests can compare addresses and
// their order.
class MainMenuButtonsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The handler holds a pointer to this fixture, so it must not be called once the test
        // object is gone.
        platform::Application::SetOpenUrlHandler([this](std::string url) { opened.push_back(std::move(url)); });
        platform::SceneManager::Register("Panels", BuildPanelsAlone);
    }
    // Store the settings a test depends on before calling this: by the time it returns, the
    // component has already decided whether the privacy notice shows.
    void OpenPanels() {
        platform::SceneManager::LoadNow("Panels");
        Frames(1);
    }
    // Looked up afresh at each call, because loading the scene again replaces the object; a
    // reference kept from before a reload would be stale. The "Panels" scene must be loaded first.
    static MainMenuButtons& Buttons() { return *GameObject::Find("Menu")->GetComponent<MainMenuButtons>(); }
    // Reads the panel's own switch, not whether its parents are active.
    static bool Shown(const char* panel) { return At(std::string("Menu/") + panel)->activeSelf(); }

    std::vector<std::string> opened;
};

TEST_F(MainMenuButtonsTest, TheBackKeyOffersRateUsUntilTheLinkWasFollowedThenTheLeavePanel) {
    // The stored "rateus" value picks the panel: 0 leads the back key to RateUs, 1 to Exist, and
    // the other one must stay closed.
    struct Case {
        int rateUs;
        const char* offered;
        const char* notOffered;
    } cases[] = {{0, "RateUs", "Exist"}, {1, "Exist", "RateUs"}};
    for (const Case& c : cases) {
        // With the notice already answered, `ispanel` starts false; otherwise the first back press
        // would be spent on clearing it.
        platform::SettingsStore::SetInt("privacy", 1);
        platform::SettingsStore::SetInt("rateus", c.rateUs);
        OpenPanels();
        EXPECT_FALSE(Buttons().ispanel);
        Back();
        EXPECT_TRUE(Shown(c.offered)) << "rateus " << c.rateUs;
        EXPECT_FALSE(Shown(c.notOffered)) << "rateus " << c.rateUs;
        EXPECT_TRUE(Buttons().ispanel);
        Back();
        EXPECT_FALSE(Shown(c.offered)) << "the next press closes it";
        EXPECT_FALSE(Buttons().ispanel);
    }
}

TEST_F(MainMenuButtonsTest, ThePrivacyNoticeShowsUntilClosedOnceAndTheBackKeyLeavesIt) {
    OpenPanels();
    EXPECT_TRUE(Shown("GDPR")) << "nothing stored: the notice shows";
    EXPECT_TRUE(Buttons().ispanel);
    Back();
    EXPECT_TRUE(Shown("GDPR")) << "the back key does not close the notice";
    EXPECT_FALSE(Buttons().ispanel);
    // Press 1 cleared `ispanel` while the notice stayed up, so from press 2 on the flag no longer
    // holds the back key off. The notice being visible has to do it.
    for (int press = 2; press <= 3; ++press) {
        Back();
        EXPECT_FALSE(Shown("RateUs")) << "press " << press << " opened a panel under the notice";
        EXPECT_FALSE(Shown("Exist")) << "press " << press << " opened a panel under the notice";
    }

    Buttons().CloseGDPRPanel();
    EXPECT_FALSE(Shown("GDPR"));
    // The three earlier presses must not be saved up and open a panel once the notice goes.
    EXPECT_FALSE(Shown("RateUs"));
    EXPECT_EQ(platform::SettingsStore::GetInt("privacy"), 1);
    Back();
    EXPECT_TRUE(Shown("RateUs")) << "with the notice gone the back key offers the panel";

    // The stored "privacy" value of 1 outlives the run, and the new scene must start without the
    // notice because of it.
    NewRun();
    OpenPanels();
    EXPECT_FALSE(Shown("GDPR")) << "closed once, never again";
}

// The first launch in the real main menu: back presses while the privacy notice is up
// open nothing, neither under it nor when it is accepted.
TEST_F(MainMenuButtonsTest, OnTheFirstLaunchTheBackKeyOpensNothingUnderThePrivacyNotice) {
    platform::ScriptRunner script;
    std::string error;
    // Three presses are needed: the first clears the panel flag, the next two arrive with it
    // clear. The last press, after the accept, shows the back key working again; with no "rateus"
    // stored it brings up the rate-us panel.
    ASSERT_TRUE(script.LoadText(R"(
frames 2
scene MainScene
expect-active Canvas/PopUps/PanelPrivacy
back
expect-inactive Canvas/PopUps/PanelRateUs
back
expect-inactive Canvas/PopUps/PanelRateUs
back
expect-inactive Canvas/PopUps/PanelRateUs
expect-inactive Canvas/PopUps/PanelExit
click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept
frames 2
expect-inactive Canvas/PopUps/PanelPrivacy
expect-inactive Canvas/PopUps/PanelRateUs
back
expect-active Canvas/PopUps/PanelRateUs
)",
                                "privacy.txt", &error))
        << error;
    script.Attach();
    platform::SceneManager::LoadNow("MainScene");
    platform::Engine::Run();
    // Steps that fail inside the script surface here, with the failure text as the message.
    ASSERT_EQ(script.Finish(), 0) << script.failure();
    EXPECT_FALSE(platform::Application::quitRequested());
}

TEST_F(MainMenuButtonsTest, LinksGoToTheSystemAndTheRateUsLinkIsRemembered) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenPanels();
    Buttons().MoreGames();
    Buttons().RateUsLink();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more", "market://details?id=test"}));
    EXPECT_EQ(platform::SettingsStore::GetInt("rateus"), 1);
    Buttons().PrivacyPolicyLink();  // no link set: logged, nothing opened
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(platform::Log::ContainsSubstring("no privacy policy link is set"));
}

TEST_F(MainMenuButtonsTest, ThePanelOperations) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenPanels();
    Buttons().RateUsPanelOpen();
    EXPECT_TRUE(Shown("RateUs"));
    EXPECT_FALSE(Buttons().ispanel) << "opening from a button leaves the flag alone";
    // Switched on directly so that both panels are open together; a ClosePanel that hid just one
    // of them would fail below.
    Buttons().ExistPanel->SetActive(true);
    Buttons().ClosePanel();
    EXPECT_FALSE(Shown("RateUs"));
    EXPECT_FALSE(Shown("Exist"));
    // This raises a quit request and returns, which is why the test can go on to read it.
    Buttons().ExitApplication();
    EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(MainMenuButtonsTest, TheRealMenusLinksAreTheAdvertSettings) {
    platform::SettingsStore::SetInt("privacy", 1);
    // These settings are static and outlast the test, so they are emptied again at its end.
    AdsIds::more_games = "https://example.org/more";
    AdsIds::rates_us = "market://details?id=example";
    AdsIds::privacy_policy = "https://example.org/privacy";
    OpenMainMenu();
    // Pressed in the order in which the addresses are expected in `opened`.
    for (const char* button : {"ButtonMoreGames", "ButtonRateUs", "ButtonPrivacy"})
        ASSERT_TRUE(At(std::string("Canvas/BottomButtons/") + button)->GetComponent<platform::Button>()->InvokeClick())
            << button;
    EXPECT_EQ(opened, (std::vector<std::string>{AdsIds::more_games, AdsIds::rates_us, AdsIds::privacy_policy}));
    EXPECT_EQ(platform::SettingsStore::GetInt("rateus"), 1);
    AdsIds::more_games = AdsIds::rates_us = AdsIds::privacy_policy = "";
}

// A "Rate us" that opened nothing (the shipped menu has no store link) is not a player who
// reached the store: the back key keeps offering the rate-us panel on later runs.
TEST_F(MainMenuButtonsTest, RateUsWithoutALinkIsNotRememberedAsFollowed) {
    platform::SettingsStore::SetInt("privacy", 1);
    AdsIds::rates_us = "";
    OpenMainMenu();
    ASSERT_TRUE(At("Canvas/BottomButtons/ButtonRateUs")->GetComponent<platform::Button>()->InvokeClick());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(platform::Log::ContainsSubstring("no rate us link is set"));
    // HasKey tells an absent key from a stored 0, which reading the panel choice could not: both
    // lead to the rate-us panel.
    EXPECT_FALSE(platform::SettingsStore::HasKey("rateus")) << "nothing was opened, yet the link counts as followed";

    NewRun();
    OpenMainMenu();
    Back();
    EXPECT_TRUE(IsOn("Canvas/PopUps/PanelRateUs")) << "the back key must still offer the rate-us panel";
    EXPECT_FALSE(IsOn("Canvas/PopUps/PanelExit"));
}

}  // namespace
}  // namespace lacquerly
