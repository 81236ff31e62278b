// A client request from the main menu to a rated, saved design, played by a script as a
// player plays it: the day's card and another request brought onto it, the request taken,
// a hand chosen and dressed for it, the showcase's card rating it, the picture saved into
// the request book, and the book page listing it.
#include <gtest/gtest.h>

#include "design/RequestBook.h"
#include "design/RequestCard.h"
#include "platform/Gallery.h"
#include "platform/ScriptRunner.h"
#include "platform/Text.h"
#include "shell/RequestsMenu.h"
#include "shell/ShellTestSupport.h"
#include "support/TempFolder.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

constexpr CalendarDay kDay{2026, 12, 24};  // the day's request is 24; the first other one is 35

constexpr const char* kRoad = R"(
wait-log "MenuMusic Played" 20
scene MainScene
click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept
frames 2
click Canvas/ButtonRequests
wait 0.6
expect-active Canvas/PopUps/PopUpRequests
click Canvas/PopUps/PopUpRequests/AnimationHolder/Body/ButtonOther0
click Canvas/PopUps/PopUpRequests/AnimationHolder/Body/ButtonTake
expect-log "request taken 35"
wait 0.6
expect-active Canvas/PopUps/PopUpHandSelection
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose
wait 1.1
scene GameplayHand
# "Glitter on every nail, and a tattoo": the tattoo only.
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonTattoos
wait 0.4
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
expect-log Case No::tattoos
wait 1.3
click Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext
wait 1.1
scene FinalScene
expect-active Canvas/Menu/ButtonsHolder/RequestCard
expect-log "request rated 2 stars"
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonCamera
wait-log ShowPopUpMenu::PopUpDialogSavePicture 2
wait 0.4
click Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonYes
wait-log "NAIL picture saved" 3
expect-log "request done 35 with 2 stars"
)";

class RequestRoadTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::Gallery::SetFolderOverride(gallery.path());
        RequestCard::todayOverride = kDay;
        RequestBook::ResetForTests();
    }
    void TearDown() override {
        RequestCard::todayOverride.reset();
        RequestBook::ResetForTests();
        platform::Gallery::SetFolderOverride("");
        GameTest::TearDown();
    }
    testsupport::TempFolder gallery{"request-gallery"};
};

TEST_F(RequestRoadTest, FromTheCardToARatedDesignInTheBook) {
    ASSERT_EQ(RequestCard::OfTheDay(kDay).id, 24);
    ASSERT_EQ(RequestCard::MoreFor(kDay)[0]->id, 35);
    platform::ScriptRunner script;
    std::string error;
    ASSERT_TRUE(script.LoadText(kRoad, "request_road.txt", &error)) << error;
    script.Attach();
    platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
    platform::Engine::Run();
    ASSERT_EQ(script.Finish(), 0) << script.failure();

    auto* lines = At("Canvas/Menu/ButtonsHolder/RequestCard/Strip/TextRating")->GetComponent<platform::Text>();
    EXPECT_EQ(lines->text, "In your request book! 2 stars");
    ASSERT_EQ(RequestBook::Entries().size(), 1u);
    const RequestBookEntry& done = RequestBook::Entries()[0];
    EXPECT_EQ(done.request, 35);
    EXPECT_EQ(done.stars, 2);
    EXPECT_EQ(done.day, "2026-12-24");
    EXPECT_FALSE(done.design.empty()) << "the saved picture's design is kept in My designs";
    EXPECT_EQ(RequestsMenu::BookText(), "2 stars\n\n2 stars: Glitter on every nail, and a tattoo");
}

}  // namespace
}  // namespace lacquerly
