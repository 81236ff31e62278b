// Every label of every scene reads against what it lies on, measured from the frame as a
// player sees it: for each text on the screen, the luminance of its letters' inner pixels
// against that of the pixels just round them (its outline, or whatever it lies on), in
// WCAG's contrast ratio, which must be at least 4.5 : 1. The scenes are taken with their
// first-time hints and tool names up, and with each pop-up that holds text open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "hand_editor/HandSceneManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "shell/MyDesigns.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly::testing {
namespace {

constexpr double kMinimumContrast = 4.5;

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(platform::Color32 c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Measured {
    std::string label;
    double contrast = 0.0;
    int letterPixels = 0;
};

// The contrast of one text in `frame`: its glyph pixels fully inside a letter against the
// pixels no letter covers within two pixels of one.
Measured Measure(platform::Text& text, const platform::Texture2D& frame) {
    Measured m;
    m.label = text.gameObject().path() + " \"" + text.text + "\"";
    std::optional<platform::UiPicture> picture = text.CurrentPicture();
    const platform::TexturePtr& glyphs = text.renderedTexture();
    if (!picture || !glyphs) return m;
    const int w = glyphs->width(), h = glyphs->height();
    auto alpha = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : glyphs->GetPixel(x, y).a; };
    const glm::mat4 world = text.transform().localToWorldMatrix();
    const platform::CameraView view = platform::Camera::MainView();
    auto onScreen = [&](int x, int y, double& luminance) {
        const platform::Rect& r = picture->rect;
        const glm::vec4 local{r.x + (x + 0.5f) / w * r.width, r.y + (y + 0.5f) / h * r.height, 0.0f, 1.0f};
        const glm::vec3 screen = view.WorldToScreenPoint(glm::vec3(world * local));
        const int sx = static_cast<int>(screen.x), sy = static_cast<int>(screen.y);
        if (sx < 0 || sy < 0 || sx >= frame.width() || sy >= frame.height()) return false;
        luminance = Luminance(frame.GetPixel(sx, sy));
        return true;
    };
    std::vector<double> letters, round;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double luminance = 0.0;
            const int a = alpha(x, y);
            if (a >= 250 && alpha(x - 1, y) >= 250 && alpha(x + 1, y) >= 250 && alpha(x, y - 1) >= 250 &&
                alpha(x, y + 1) >= 250) {
                if (onScreen(x, y, luminance)) letters.push_back(luminance);
            } else if (a == 0) {
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx) near = alpha(x + dx, y + dy) >= 128;
                if (near && onScreen(x, y, luminance)) round.push_back(luminance);
            }
        }
    m.letterPixels = static_cast<int>(letters.size());
    if (!letters.empty() && !round.empty()) m.contrast = Contrast(Median(letters), Median(round));
    return m;
}

void CollectTexts(platform::GameObject& object, const std::vector<std::string>& skipped,
                  std::vector<platform::Text*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const std::string& skip : skipped)
        if (object.path() == skip) return;
    if (auto* text = object.GetComponent<platform::Text>();
        text && text->enabled() && !text->text.empty() && text->drawColor().a > 0.99f)
        out.push_back(text);
    for (int i = 0; i < object.childCount(); ++i) CollectTexts(*object.GetChild(i), skipped, out);
}

class LabelContrastTest : public GameTest {
protected:
    // Measures every text shown below `root` (but those below `skipped`), as drawn now; each
    // one measured is listed in `seen`.
    void MeasureAll(const std::string& state, const std::string& root, const std::vector<std::string>& skipped = {}) {
        platform::GameObject* top = At(root);
        ASSERT_NE(top, nullptr) << state;
        std::vector<platform::Text*> texts;
        CollectTexts(*top, skipped, texts);
        const platform::TexturePtr frame = platform::Engine::CaptureFrame();
        ASSERT_NE(frame, nullptr);
        for (platform::Text* text : texts) {
            const Measured m = Measure(*text, *frame);
            if (m.letterPixels < 20) continue;  // too small or off the screen: nothing to read
            seen.push_back(state + ": " + m.label);
            EXPECT_GE(m.contrast, kMinimumContrast) << state << ": " << m.label << " reads at " << m.contrast << " : 1";
        }
    }
    static void Open(const std::string& scene, double seconds = 1.5) {
        platform::SceneManager::LoadNow(scene);
        Seconds(seconds);
    }
    static void PopUp(const std::string& path) {
        Menus().ShowPopUpMenu(At(path));
        Seconds(1.0);
    }
    static void ClosePopUps() {
        for (const platform::Ref<platform::GameObject>& open : Menus().disabledObjects)
            if (open && open->activeSelf()) Menus().ClosePopUpMenu(open.get());
        Seconds(1.5);
    }
    std::vector<std::string> seen;
};

TEST_F(LabelContrastTest, EveryLabelOfEverySceneReadsAtFourAndAHalfToOneOrMore) {
    const std::string popUps = "Canvas/PopUps";
    // The splash, then the main menu with the privacy notice of a first launch, and without.
    Open("Splash", 0.4);
    MeasureAll("splash", "SplashCanvas");
    Open("MainScene");
    MeasureAll("main menu, privacy notice", popUps + "/PanelPrivacy");
    platform::SettingsStore::SetInt("privacy", 1);
    Open("MainScene");
    MeasureAll("main menu", "Canvas", {popUps});
    for (const std::string& popUp :
         {std::string("PopUpRate"), std::string(MyDesigns::kObjectName), std::string("PopUpHandSelection")}) {
        PopUp(popUps + "/" + popUp);
        MeasureAll(std::string("main menu, ") + popUp, popUps + "/" + popUp);
        ClosePopUps();
    }

    // The hand with its tools' names, a catalogue, the ring and copy hints, the shapes.
    Open("GameplayHand");
    MeasureAll("hand", "Canvas", {popUps});
    Menus().ShowSelectionPopUp(ContentDataAsset::Load("rings"));
    Seconds(1.0);
    MeasureAll("hand, rings", popUps + "/SelectionPopUp");
    ClosePopUps();
    HandSceneManager* hand = At("HandSceneManager")->GetComponent<HandSceneManager>();
    GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("rings");
    hand->SelectRing(0);
    Seconds(1.0);
    MeasureAll("hand, putting a ring on", "Canvas", {popUps});
    hand->ExitRingSelection();
    hand->ToggleCopyNailsMode();
    Seconds(1.0);
    MeasureAll("hand, copy mode", "Canvas", {popUps});
    hand->ToggleCopyNailsMode();
    Seconds(1.0);
    Menus().ShowPopUpDialog("Warning!", "Changing nail shapes will cause all nails to be reset! Continue?");
    Seconds(1.0);
    MeasureAll("hand, a question", popUps + "/PopUpDialog");
    ClosePopUps();
    PopUp(popUps + "/PopUpNailShapes");
    MeasureAll("hand, nail shapes", popUps + "/PopUpNailShapes");
    ClosePopUps();

    // The nail with "drag to paint" and its tools' names, a catalogue, the reset question.
    Open("GameplayFinger");
    MeasureAll("nail", "Canvas", {popUps});
    Menus().ShowSelectionPopUp(ContentDataAsset::Load("stickers"));
    Seconds(1.0);
    MeasureAll("nail, stickers", popUps + "/SelectionPopUp");
    ClosePopUps();

    // The showcase, its save question and a message.
    Open("FinalScene");
    MeasureAll("showcase", "Canvas", {popUps});
    PopUp(popUps + "/PopUpDialogSavePicture");
    MeasureAll("showcase, saving", popUps + "/PopUpDialogSavePicture");
    ClosePopUps();
    Menus().ShowPopUpMessage("PICTURE SAVED", "Picture has been saved to your gallery.");
    Seconds(1.0);
    MeasureAll("showcase, a message", popUps + "/PopUpMessage");

    std::ostringstream list;
    for (const std::string& s : seen) list << "\n  " << s;
    EXPECT_GE(seen.size(), 25u) << "the labels measured:" << list.str();
}

}  // namespace
}  // namespace lacquerly::testing
