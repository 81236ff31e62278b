// Scroll views: dragging, coasting, bounds, normalised positions.
#include <cmath>

#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using platform::ScrollRect;

// A 200 x 200 view over a 1000 x 200 content that scrolls sideways. The content's centre
// may go from -400 (its right end shown) to 400 (its left end shown).
class ScrollTest : public uitest::UiTest {
protected:
    // The content hangs under the view at x 0, the middle of its travel. Tests that set no
    // position therefore have 400 units of room on either side before a bound takes part.
    void SetUp() override {
        UiTest::SetUp();
        view = platform::Canvas::CreateRect("View", nullptr, {200.0f, 200.0f});
        view->AddComponent<platform::Image>();  // takes the pointer
        content = platform::Canvas::CreateRect("Content", view, {1000.0f, 200.0f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float x() const { return content->transform().localPosition.x; }
    // Writes the position directly and leaves the velocity alone, so a test that places the
    // content also has to clear or set the speed if it matters.
    void SetX(float value) { content->transform().localPosition.x = value; }
    // Turns seconds into frame counts. The decay and spring-back checks hold only while one engine
    // frame advances the game by 1/60 s.
    static constexpr int kFramesPerSecond = 60;

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, AFlingDecaysByTheDecelerationRatePerSecond) {
    // At 300 units per second the content coasts about 130 units in the first second, well short
    // of the bound at 400, so only the decay shapes the result.
    scroll->velocity = {300.0f, 0.0f};
    platform::Engine::RunFrames(kFramesPerSecond);
    EXPECT_NEAR(scroll->velocity.x, 300.0f * 0.135f, 0.5f) << "one second keeps 13.5 % of the speed";
    // The distance covered is the integral of the decaying speed: 300 (1 - 0.135) / ln(1 / 0.135).
    EXPECT_NEAR(x(), 300.0f * (1.0f - 0.135f) / std::log(1.0f / 0.135f), 4.0f);
}

TEST_F(ScrollTest, ACoastingContentComesToRest) {
    scroll->velocity = {300.0f, 0.0f};
    // The speed falls below one unit per second when 300 x 0.135^t < 1, after about 2.85 s. Five
    // seconds leave a wide margin.
    platform::Engine::RunFrames(5 * kFramesPerSecond);
    EXPECT_EQ(scroll->velocity.x, 0.0f) << "below one unit per second the content stops";
    const float rest = x();
    platform::Engine::RunFrames(10);
    // Compared exactly: once the speed is zero, not even a tiny drift is allowed.
    EXPECT_EQ(x(), rest);
}

TEST_F(ScrollTest, WithoutInertiaTheContentStopsAtOnce) {
    scroll->inertia = false;
    scroll->velocity = {300.0f, 0.0f};
    // At this speed one frame would move the content 5 units, so an x of exactly 0 shows that the
    // speed is dropped before it is applied.
    platform::Engine::RunFrame();
    EXPECT_EQ(scroll->velocity.x, 0.0f);
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Unbounded, this fling would cover about 1000 units, so it reaches the bound at 400 within
    // the first half second.
    scroll->velocity = {2000.0f, 0.0f};
    float highest = x();
    for (int i = 0; i < 2 * kFramesPerSecond; ++i) {
        platform::Engine::RunFrame();
        // The highest position is taken frame by frame, because the final position alone would
        // hide an excursion past the edge that was later corrected.
        highest = std::max(highest, x());
    }
    EXPECT_NEAR(x(), 400.0f, 0.01f) << "the fling would carry it far past the edge";
    EXPECT_LE(highest, 400.01f) << "a clamped content never shows past its end";
}

TEST_F(ScrollTest, ElasticContentSpringsBackWithoutOvershooting) {
    struct Case {
        const char* name;
        float width;  // of the content
        float start;  // its centre
        float rest;   // where it must come back to
    };
    const Case cases[] = {{"pulled past its left end", 1000.0f, 500.0f, 400.0f},
                          {"pulled past its right end", 1000.0f, -460.0f, -400.0f},
                          {"a content smaller than the view stays at its place", 100.0f, 150.0f, 0.0f}};
    for (const Case& c : cases) {
        // The cases share one content, so each sets the width again and clears the speed left by
        // the spring of the case before.
        content->transform().SetSize({c.width, 200.0f});
        SetX(c.start);
        scroll->velocity = glm::vec2(0.0f);
        bool overshot = false;
        for (int i = 0; i < kFramesPerSecond; ++i) {
            platform::Engine::RunFrame();
            // Which side counts as overshooting depends on the start: coming from 500 it is
            // anything below 399.99, coming from -460 anything above -399.99. The flag stays set
            // once raised, so a single bad frame is enough to fail.
            overshot = overshot || (c.start > c.rest ? x() < c.rest - 0.01f : x() > c.rest + 0.01f);
        }
        EXPECT_NEAR(x(), c.rest, 0.5f) << c.name << ": within about a second";
        EXPECT_FALSE(overshot) << c.name;
    }
}

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointerOnItsAxisOnly) {
    // One pixel of the surface is two reference units. The drag begins at the first move
    // past the threshold (5 px here), and from there the content follows the pointer.
    PointerDown({270, 480});
    // This move is about 5.4 px long, just past the threshold, so the drag begins with the pointer
    // at x 265. Measured from the press at 270 the content would end at -40, not -30.
    PointerMove({265, 482});
    PointerMove({255, 486});
    PointerMove({250, 490});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(x(), -30.0f, 0.01f) << "15 px from where the drag began";
    // The pointer also rose 8 px during the drag, which would be 16 units if the vertical axis
    // took part.
    EXPECT_EQ(content->transform().localPosition.y, 0.0f) << "the vertical axis is off";
    PointerUp({250, 490});
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollTest, AReleasedDragCarriesOnInItsDirection) {
    Drag({300, 480}, {240, 480}, 6);  // 120 units leftwards in a tenth of a second
    // The drag averages 1200 units per second, so the limit asks for only a quarter of that and
    // doesn't depend on how exactly the speed is measured.
    EXPECT_LT(scroll->velocity.x, -300.0f) << "the fling's speed is kept";
    const float released = x();
    platform::Engine::RunFrames(10);
    EXPECT_LT(x(), released) << "the content coasts on to the left";
}

TEST_F(ScrollTest, PullingPastTheEdgeMeetsResistanceAndSpringsBack) {
    // The content starts exactly on its bound, so no part of the pull to the right is ordinary
    // scrolling.
    SetX(400.0f);
    PointerDown({270, 480});
    PointerMove({280, 480});
    PointerMove({295, 480});  // 50 units to the right, past the left end
    EXPECT_GT(x(), 400.0f) << "an elastic content can be pulled past its end";
    EXPECT_LT(x(), 450.0f) << "but it follows the pointer less than all the way";
    PointerUp({295, 480});
    platform::Engine::RunFrames(kFramesPerSecond);
    EXPECT_NEAR(x(), 400.0f, 0.5f);
}

TEST_F(ScrollTest, TouchingTheViewStopsACoastingContent) {
    scroll->velocity = {500.0f, 0.0f};
    platform::Engine::RunFrames(3);
    PointerDown({270, 480});
    EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
    const float held = x();
    // The pointer stays down and still during these frames, so neither a drag nor a release can
    // give the content a new speed.
    platform::Engine::RunFrames(5);
    EXPECT_EQ(x(), held);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromTheStartToTheEndOfTheContent) {
    struct Case {
        float centre;
        float normalized;
    };
    // The normalised value is (400 - centre) / 800: a centre of 200 gives 200 / 800 = 0.25.
    const Case cases[] = {{400.0f, 0.0f}, {0.0f, 0.5f}, {-400.0f, 1.0f}, {200.0f, 0.25f}};
    for (const Case& c : cases) {
        SetX(c.centre);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized, 1e-4f) << "content centre " << c.centre;
        // Moves the content off the expected place and gives it a speed, so the checks below pass
        // only if the setter changes both.
        SetX(123.0f);
        scroll->velocity = {50.0f, 0.0f};
        scroll->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(x(), c.centre, 0.01f) << "setting " << c.normalized;
        EXPECT_EQ(scroll->velocity.x, 0.0f) << "a set position stops the coasting";
    }
}

}  // namespace
