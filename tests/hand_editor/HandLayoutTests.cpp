// The frame contract between the nail editor and the hand: a decoration record placed at a
// point of the nail editor's frame shows at the same point of the small nail, over the same
// painted pixels. Expected points come from hands/layout.json and the displayed hand
// picture's corners, not from the layout code.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "hand_editor/HandTestSupport.h"
#include "hand_editor/TattooControll.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/AssetLoader.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Physics.h"
#include "scenes/HandLayout.h"
#include "scenes/NailLayout.h"
#include "scenes/SceneList.h"

namespace lacquerly::handtest {
namespace {

using platform::GameObject;

// One nail's entry as the layout file gives it. All lengths are picture pixels with y running
// down, while the rotation is counter-clockwise as seen, so code that turns a point has to flip y
// at some step.
struct Nail {
    glm::vec2 centre;  // picture pixels from the top-left
    float rotation;    // degrees, counter-clockwise
    glm::vec2 size;
};

// Goes by the "finger" value and not by the place in the array, so the file may list its nails in
// any order. An unknown finger records a failure and gives a zeroed nail.
Nail NailFromLayoutFile(int finger) {
    const auto layout = platform::AssetLoader::LoadJson("hands/layout.json");
    EXPECT_TRUE(layout.has_value());
    for (const auto& n : (*layout)["hand"]["nails"])
        if (n["finger"] == finger) return {{n["x"], n["y"]}, n["rotation"], {n["width"], n["height"]}};
    ADD_FAILURE() << "no nail " << finger << " in hands/layout.json";
    return {};
}

class HandLayoutTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        scenes::RegisterAll();
    }
    // By path from a root of the scene, switched on or not.
    static GameObject* Find(const std::string& path) {
        // Only the first slash splits the path: "Canvas/Nail/DecosHolder" becomes root "Canvas"
        // and child path "Nail/DecosHolder". A path without a slash names the root itself.
        const auto slash = path.find('/');
        GameObject* root = platform::SceneManager::GetActiveScene().FindRoot(path.substr(0, slash));
        GameObject* found = root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
        if (!found) ADD_FAILURE() << "no object at " << path;
        return found;
    }
    // The tests fill GlobalVariables before calling this, so that the hand is built from their
    // textures, records and skin.
    static void OpenHand() {
        platform::SceneManager::LoadNow("GameplayHand");
        platform::Engine::RunSeconds(0.6);  // past the arriving cover
    }

    // Where a picture point lies in the world, from the displayed hand picture's corners.
    static glm::vec3 OnHandPicture(glm::vec2 pictureFromTopLeft) {
        const auto corners = Find("Canvas/Hand/HandImage")->transform().GetWorldCorners();  // BL, TL, TR, BR
        const glm::vec2 f = pictureFromTopLeft / scenes::kHandPictureSize;
        // Starts at the top-left corner, then goes along the top edge by the x fraction and down
        // the left edge by the y fraction. Point (0, 0) gives corners[1] and the full picture size
        // gives corners[3]. Working from corners keeps this right wherever the canvas places or
        // scales the picture.
        return corners[1] + f.x * (corners[2] - corners[1]) + f.y * (corners[0] - corners[1]);
    }
    // A point of the nail editor's frame (its units, from the nail's centre, y up) on nail n.
    static glm::vec3 FramePointOnNail(const Nail& n, glm::vec2 frame) {
        // One factor, taken from the widths, scales both axes. With a frame 480 units wide and a
        // nail 48 pixels wide it is 0.1, so frame corner (240, -320) becomes (24, -32).
        const glm::vec2 inPicture = frame * (n.size.x / scenes::kNailFrameSize.x);
        const float r = glm::radians(n.rotation);
        // The turn is done while y still runs up, since these formulas are counter-clockwise only
        // then. At 90 degrees (10, 0) turns to (0, 10), which the flip below places 10 pixels
        // above the nail's centre.
        const glm::vec2 turned{inPicture.x * std::cos(r) - inPicture.y * std::sin(r),
                               inPicture.x * std::sin(r) + inPicture.y * std::cos(r)};
        return OnHandPicture(n.centre + glm::vec2(turned.x, -turned.y));  // picture y runs down
    }
    static NailDecorationData RecordAt(glm::vec2 frame, platform::SpritePtr picture = Picture("deco")) {
        NailDecorationData record;
        record.decoSprite = std::move(picture);
        record.decoPosition = {frame, 0.0f};
        record.decoSizeDelta = {40, 40};
        return record;
    }
};

// Gives each finger the same four records, then compares every replica's world position with the
// point worked out from the file. Child k of a holder is taken to be record k, so replicas have to
// be made in list order.
TEST_F(HandLayoutTest, AFramePointOfTheNailEditorLandsOnTheSamePointOfEachSmallNail) {
    const glm::vec2 points[] = {{0, 0}, {0, 320}, {240, -320}, {-200, 150}};  // centre, tip, corner, inside
    for (int finger = 0; finger < 5; ++finger) {
        auto list = std::make_shared<NailDecorationList>();
        for (glm::vec2 p : points) list->push_back(RecordAt(p));
        GlobalVariables::nailDecoDataPerFinger[finger] = list;
    }
    OpenHand();
    for (int finger = 0; finger < 5; ++finger) {
        const Nail nail = NailFromLayoutFile(finger);
        GameObject* holder = Find("Canvas/NailDecorations/DecosHolder" + std::to_string(finger));
        // Stops the test on a wrong count, because GetChild(k) below needs all four replicas.
        ASSERT_EQ(holder->childCount(), 4);
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 shown = holder->GetChild(k)->transform().position();
            const glm::vec3 expected = FramePointOnNail(nail, points[k]);
            EXPECT_NEAR(shown.x, expected.x, 0.05f) << "nail " << finger << ", frame point " << k;
            EXPECT_NEAR(shown.y, expected.y, 0.05f) << "nail " << finger << ", frame point " << k;
        }
        const platform::Transform& t = holder->transform();
        // The holder keeps the editor's size in its own units and its transform does the
        // shrinking, which is why record positions can be used on the hand without conversion.
        EXPECT_EQ(t.size(), scenes::kNailFrameSize) << "the nail editor's frame itself";
        const glm::vec3 tip = FramePointOnNail(nail, {0, 320});
        // The same tip reached without the frame: from the centre, half the nail's height along
        // its upward direction, which is (0, -1) in picture pixels at rotation 0. The two agree
        // only if the nail has the frame's proportions. A 48 by 64 nail gives 32 both ways, but a
        // 48 by 60 one would give 32 against 30.
        const glm::vec3 tipOnHand = OnHandPicture(
            nail.centre + glm::vec2(-std::sin(glm::radians(nail.rotation)), -std::cos(glm::radians(nail.rotation))) *
                              (nail.size.y / 2));
        EXPECT_NEAR(glm::distance(tip, tipOnHand), 0.0f, 0.05f) << "the frame's top edge is nail " << finger << "'s tip";
    }
}

// Works in two halves joined by one frame point: a ray in the nail editor shows which canvas pixel
// lies under it, then colours read from the screen show that the hand puts the replica over that
// same pixel.
TEST_F(HandLayoutTest, AReplicaSitsOverTheSamePaintedPixelsAsTheDecorationInTheNailEditor) {
    // A nail canvas, white with a blue block around canvas pixel (190, 250) from the bottom-left.
    auto canvas = std::make_shared<platform::Texture2D>(300, 400);
    // The strict comparison makes the block 39 pixels each way, x from 171 to 209 and y from 231
    // to 269, so a small error in sampling still lands on blue.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x)
            canvas->SetPixel(x, y,
                             std::abs(x - 190) < 20 && std::abs(y - 250) < 20 ? platform::Color32{0, 0, 255, 255}
                                                                              : platform::Color32{255, 255, 255, 255});
    canvas->Apply();
    // The added half aims at the middle of the pixel and not its corner. On a 300 by 400 canvas
    // the offset from the centre is (40.5, 50.5), which the frame scale then turns into frame
    // units.
    const glm::vec2 frame = (glm::vec2(190.5f, 250.5f) - scenes::kNailCanvasPixels / 2.0f) * scenes::kNailFrameScale;

    // In the nail editor, that frame point is over canvas pixel (190, 250).
    GlobalVariables::currentFingerIndex = 2;
    platform::SceneManager::LoadNow("GameplayFinger");
    platform::Engine::RunFrames(2);
    const glm::vec3 inEditor = Find("Canvas/Nail/DecosHolder")->transform().TransformPoint({frame, 0});
    platform::RaycastHit hit;
    // The mask lets only the "Paint" layer answer, so a collider on another layer can't supply the
    // hit.
    ASSERT_TRUE(platform::Physics::Raycast(platform::Camera::MainView().ScreenPointToRay(ScreenOf(inEditor)), hit,
                                           platform::LayerMask::GetMask({"Paint"})));
    // Texture coordinates run from 0 to 1, so multiplying by the canvas size gives pixels: about
    // 0.635 times 300 is 190.5.
    EXPECT_NEAR(hit.textureCoord.x * 300, 190.5f, 0.6f);
    EXPECT_NEAR(hit.textureCoord.y * 400, 250.5f, 0.6f);

    // On the hand, the replica of a decoration placed there covers the blue block.
    GlobalVariables::nailTextures[2] = canvas;
    GlobalVariables::nailDecoDataPerFinger[2] =
        std::make_shared<NailDecorationList>(NailDecorationList{RecordAt(frame, Picture("red", {255, 0, 0, 255}))});
    OpenHand();
    GameObject* replica = Find("Canvas/NailDecorations/DecosHolder2")->GetChild(0);
    const glm::vec2 onScreen = ScreenOf(replica->transform().position());
    // Captures a new frame on every call, so the second reading sees the replica switched off. The
    // screen point is worked out once, beforehand, and both readings share it.
    auto pixel = [&] {
        const platform::TexturePtr frameNow = platform::Engine::CaptureFrame();
        return frameNow->GetPixel(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    };
    const platform::Color32 withReplica = pixel();
    // Bare white would pass the red check but fail the blue one, and the painted block would fail
    // the red one, so both are needed.
    EXPECT_GT(withReplica.r, 200);
    EXPECT_LT(withReplica.b, 60) << "the replica shows";
    // Hiding the replica uncovers what lies at the very same screen point. Had the paint been
    // shifted, white would show there and fail the low red limit.
    replica->SetActive(false);
    const platform::Color32 under = pixel();
    EXPECT_LT(under.r, 90) << "under it, the painted blue";
    EXPECT_GT(under.b, 150);
}

// Corners are compared one by one in the same order, so a layer that is moved, resized, turned or
// mirrored fails. Equal corners mean that a fraction of the picture is the same place in every
// layer.
TEST_F(HandLayoutTest, TheLayersShareTheHandPicturesFrame) {
    OpenHand();
    const auto hand = Find("Canvas/Hand/HandImage")->transform().GetWorldCorners();
    for (const char* layer : {"Canvas/TattooControll", "Canvas/TattooControll/TattooHolder", "Canvas/NailDecorations",
                              "Canvas/Jewellery", "Canvas/TapHere", "Canvas/CopyNails"}) {
        const auto corners = Find(layer)->transform().GetWorldCorners();
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(glm::distance(corners[c], hand[c]), 0.0f, 1e-3) << layer << " corner " << c;
    }
}

TEST_F(HandLayoutTest, TheTattooControllersPointIsOnTheSkinOfEverySkin) {
    for (int skin = 0; skin < 4; ++skin) {
        GlobalVariables::currentSkin = skin;
        OpenHand();
        // Fetched again on each pass, since OpenHand loads the scene anew and a pointer from the
        // previous pass belongs to the old one.
        auto* controller = Find("Canvas/TattooControll")->GetComponent<TattooControll>();
        const glm::vec2 point = ScreenOf(controller->transform().position());
        EXPECT_TRUE(controller->IsRaycastInsideMask(glm::vec3(point, 0))) << "skin " << skin;
        // Shows that the mask check ran on the intended hand: skin 2 must display "hand_2".
        // Without this the loop could pass four times on one skin.
        EXPECT_EQ(NameOf(Find("Canvas/Hand/HandImage")->GetComponent<platform::Image>()->sprite),
                  "hand_" + std::to_string(skin))
            << "the hand of the chosen skin";
    }
}

TEST_F(HandLayoutTest, ABrokenLayoutFileGivesAnEmptyHandNotACrash) {
    // A wrist that would do on its own, so that each case fails by its one bad value.
    const std::string wrist = R"("wrist": {"x": 1, "y": 2, "rotation": 0, "width": 30})";
    // Left open after "rotation" on purpose: each user adds the number and the closing brace.
    const std::string nail = R"({"finger": 0, "x": 1, "y": 2, "width": 3, "height": 4, "rotation": )";
    // Every text is valid JSON, so parsing succeeds and the refusal comes from FromJson. The value
    // -1e39 is past a float's limit of about 3.4e38, and 4000000000 is past the 2147483647 of a
    // signed 32-bit integer.
    const struct {
        std::string text, key;
    } cases[] = {
        {R"({})", "hand"},
        {R"({"hand": {"nails": 3}})", ""},
        {R"({"hand": {"nails": [{"finger": 0}]}})", "x"},
        {R"({"hand": {"nails": [], "rings": [], "wrist": {"x": "left"}}})", "x"},
        // Numbers a float cannot hold, and numbers no hand has.
        {R"({"hand": {"nails": [)" + nail + R"(1e300}], "rings": [], )" + wrist + "}}", "rotation"},
        {R"({"hand": {"nails": [)" + nail + R"(-1e39}], "rings": [], )" + wrist + "}}", "rotation"},
        {R"({"hand": {"nails": [], "rings": [], "wrist": {"x": 1, "y": 2, "rotation": 0, "width": -5}}})", "width"},
        {R"({"hand": {"nails": [], "rings": [{"finger": 1e20, "x": 1, "y": 1, "rotation": 0, "width": 2}], )" + wrist +
             "}}",
         "finger"},
        {R"({"skins": 4000000000, "hand": {"nails": [], "rings": [], )" + wrist + "}}", "skins"},
        {R"({"skins": "four", "hand": {"nails": [], "rings": [], )" + wrist + "}}", "skins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, or a line logged for an earlier one could satisfy the checks
        // below; two cases in a row expect "rotation".
        platform::Log::ClearCapture();
        const scenes::HandGeometry geometry = scenes::HandGeometry::FromJson(nlohmann::json::parse(c.text));
        EXPECT_FALSE(geometry.loaded);
        // The rotation cases carry a width of 3 and a height of 4, so a zero size shows that a
        // refused layout leaves no half-read nail behind.
        EXPECT_EQ(geometry.nails[0].size, glm::vec2(0.0f));
        EXPECT_TRUE(platform::Log::ContainsSubstring("is not a hand layout"));
        EXPECT_TRUE(platform::Log::ContainsSubstring(c.key)) << "the line names the key";
    }
    // Built from the same nail and wrist pieces as the failing cases, with 10 as the rotation.
    const std::string good = R"({"skins": 2, "hand": {"nails": [)" + nail + R"(10}], "rings": [], )" + wrist + "}}";
    const scenes::HandGeometry geometry = scenes::HandGeometry::FromJson(nlohmann::json::parse(good));
    EXPECT_TRUE(geometry.loaded) << "the fixture's own layout must read, or the cases above prove nothing";
    EXPECT_EQ(geometry.skins, 2);
    EXPECT_FLOAT_EQ(geometry.nails[0].rotation, 10.0f);
    EXPECT_TRUE(scenes::HandGeometry::Get().loaded) << "the game's own file reads";
}

}  // namespace
}  // namespace lacquerly::handtest
