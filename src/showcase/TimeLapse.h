#pragma once
// The showcase's time-lapse: how the design was made, played from its making-of record over
// the current background: the bare hand, each nail painted stroke by stroke (dabs appearing
// along each stroke), decorations popping on, jewellery and tattoos arriving, and the
// finished design with a sparkle. A tap skips to the end. It can also be saved as an
// animated picture (WebP, or a GIF where WebP cannot be made; 540 x 960, 20 frames a second)
// into the gallery beside the pictures, and then shared where sharing works.
//
// Rules:
// - Drawn from the record through the paint engine's own steps (NailReplay), so its last
//   frame is the showcase's design pixel for pixel. Before it plays, every nail is played
//   whole and compared with the design: a record that does not give the design exactly
//   (damaged, or made without a part) gives no time-lapse, one log line and a message, never
//   a crash.
// - Its length is kShortest to kLongest seconds whatever the design's: the steps are spread
//   evenly, a long record sped up, a short one slowed down (DurationFor).
// - While it plays the menus are hidden and a tap anywhere skips; at its end the design
//   shows as before it played.
// - Saving: each frame is drawn off the screen at the time-lapse's own clock (not the
//   wall's), then encoded on the worker (BackgroundWork) while the next is drawn, a
//   progress bar showing how far; the file is written atomically, beside the pictures
//   (DialogSavePictureManager's folders), and the player hears whether it was saved.
// - A file is at most kMostBytes: one that would be larger is made again at a lower quality,
//   then at fewer frames a second (never below kFewestFramesPerSecond), and refused (the
//   player told) only when even the smallest is too large.
// - Where sharing works, a saved time-lapse also gets a share copy (DialogSavePictureManager's
//   share folder, which the file provider hands out) and the player is asked whether to share
//   it; the still picture's share sheet takes it, with its own type.
// - Where no animated picture can be made (CanSave), the time-lapse only plays: the scene
//   offers no save, and a save asked for anyway is refused with a log line.
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/MakingOfRecord.h"
#include "nail_editor/NailReplay.h"
#include "platform/AnimatedPicture.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "showcase/FinalSceneManager.h"

namespace lacquerly {

class TimeLapse : public platform::Component {
public:
    static constexpr const char* kObjectName = "TimeLapse";
    static constexpr double kShortest = 8.0;  // seconds
    static constexpr double kLongest = 15.0;
    static constexpr double kBareHand = 0.8;  // the bare hand before the first step
    static constexpr double kFinished = 1.6;  // the finished design, with its sparkle
    // A step's weight in the time-lapse: a stroke's points, a pop for any other step.
    static constexpr double kUnitsPerSecond = 45.0;
    static constexpr std::size_t kPopUnits = 12;
    // The animated picture.
    static constexpr int kPictureWidth = 540;
    static constexpr int kPictureHeight = 960;
    static constexpr int kFramesPerSecond = 20;
    static constexpr int kFewestFramesPerSecond = 15;
    static constexpr std::size_t kMostBytes = 8u << 20;
    static constexpr const char* kFileSuffix = "_timelapse";  // then the picture's own suffix
    // One try at the picture: smaller files come from lower qualities, then fewer frames.
    struct Encoding {
        float quality = 70.0f;
        int framesPerSecond = kFramesPerSecond;
        bool operator==(const Encoding&) const = default;
    };
    static constexpr Encoding kEncodings[] = {{70.0f, kFramesPerSecond},
                                              {50.0f, kFramesPerSecond},
                                              {30.0f, kFramesPerSecond},
                                              {30.0f, kFewestFramesPerSecond},
                                              {15.0f, kFewestFramesPerSecond}};

    // The kind of picture saved: WebP where this build can make one, else a GIF (empty); tests
    // ask for one. The largest file, and the tries toward it, in order (tests change both).
    static inline std::optional<platform::AnimatedPicture::Format> pictureFormat;
    static inline std::size_t mostBytes = kMostBytes;
    static inline std::vector<Encoding> encodings{std::begin(kEncodings), std::end(kEncodings)};
    static platform::AnimatedPicture::Format PictureFormat();
    // Whether this build can save a time-lapse at all.
    static bool CanSave();

    // --- Scene-set
    platform::Ref<FinalSceneManager> showcase;
    platform::SpritePtr bareNail;  // the nail scene's bare nail: replays start on it
    ContentDataAssetPtr nailShapes;
    std::vector<platform::Ref<platform::GameObject>> menus;  // hidden while it plays
    platform::Ref<platform::GameObject> skipCatcher;         // a full-screen button, shown while it plays
    platform::Ref<platform::GameObject> progress;            // the saving bar's holder
    platform::Ref<platform::Image> progressFill;             // its fill, scaled by the share done
    platform::Ref<platform::Text> progressText;

    // --- Playing
    // Builds the time-lapse from the design; false (logged) when the design has none.
    bool Prepare();
    void Play();
    void Skip();
    bool playing() const { return playing_; }
    // The length of the prepared time-lapse, and of one of `units` units of steps.
    double duration() const { return duration_; }
    static double DurationFor(std::size_t units);
    // Shows the time-lapse as it is `seconds` after its start (forward only, or from the start
    // again); at duration() it shows the finished design.
    void ShowAt(double seconds);

    // --- Saving
    void SaveAnimation();
    bool saving() const { return saving_; }
    // The file the last save wrote ("" before one, or when it failed).
    const std::string& savedFile() const { return savedFile_; }
    // The share copy of the last save ("" when there is none: sharing does nothing here).
    const std::string& shareCopy() const { return shareCopy_; }
    // How many frames the picture has at `framesPerSecond` for the prepared time-lapse, and
    // how many of them changed from the one before in the last save (the file holds those,
    // each lasting until the next).
    int FrameCount(int framesPerSecond = kFramesPerSecond) const;
    int changedFrames() const { return changedFrames_; }
    // How the last save's file was made, and how many tries that took.
    Encoding savedEncoding() const { return savedEncoding_; }
    int encodingTries() const { return encodingTries_; }
    // Opens the share sheet for the last save's share copy.
    void ShareSaved();
    // A capture of the screen (bottom row first, RGB or RGBA) as one frame of the picture.
    static std::vector<std::uint8_t> PictureFrame(const platform::Texture2D& capture);

    void RegisterMethods() override;
    void Update() override;

private:
    struct Beat {
        int finger = -1;  // -1: a hand step
        const MakingStep* step = nullptr;
        std::size_t units = 0;
        std::size_t firstUnit = 0;  // units before it
    };
    struct HandState {
        std::array<platform::SpritePtr, MakingOfRecord::kFingers> rings;
        platform::SpritePtr bracelet;
        HandTattooList tattoos;
    };

    bool Verify();
    void StartOver();
    void Advance(std::size_t units);
    void PlayBeat(const Beat& beat, std::size_t from, std::size_t to);
    void ShowChanged();
    void Finish();
    void ShowMenus(bool show);
    void ShowProgress(double share, const std::string& text);
    platform::Routine Record();
    struct Save;
    void PostFrame(std::vector<std::uint8_t> frame);
    void PostFinish(const std::string& name);
    void Saved();
    bool FramesWaiting(int drawn) const;
    bool SaveWritten() const;
    static std::string FileStamp();
    void Tell(const std::string& message);

    std::shared_ptr<const MakingOfRecord> record_;
    std::vector<Beat> beats_;
    std::size_t totalUnits_ = 0;
    double duration_ = 0.0;
    std::vector<NailReplay> nails_;
    std::array<bool, MakingOfRecord::kFingers> nailShown_{};
    std::array<bool, MakingOfRecord::kFingers> decorationsChanged_{};
    HandState hand_;
    bool handChanged_ = false;
    std::size_t unitsDone_ = 0;
    std::size_t nextBeat_ = 0;
    std::size_t unitsIntoBeat_ = 0;
    bool sparkled_ = false;
    bool playing_ = false;
    double clock_ = 0.0;
    bool saving_ = false;
    std::string savedFile_;
    std::string shareCopy_;
    std::string savedMimeType_;
    Encoding savedEncoding_;
    int encodingTries_ = 0;
    std::shared_ptr<Save> save_;
    int drawn_ = 0;
    int changedFrames_ = 0;
};

}  // namespace lacquerly
