#include "showcase/TimeLapse.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "design/GlobalVariables.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/AnimatedPicture.h"
#include "platform/Application.h"
#include "platform/BackgroundWork.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "showcase/DialogSavePictureManager.h"
#include "showcase/Share.h"

namespace lacquerly {
namespace {

using Kind = MakingStep::Kind;

// How much of the time-lapse a step takes: a stroke its points, one dab a unit; a step the
// player sees at once (a sticker, a decoration, a copy, a start-over, a ring) a pop; the
// bounds of a visit nothing.
std::size_t UnitsOf(const MakingStep& step) {
    switch (step.kind) {
        case Kind::Stroke: return std::max<std::size_t>(step.points.size(), 1);
        case Kind::VisitBegins:
        case Kind::VisitKept: return 0;
        default: return TimeLapse::kPopUnits;
    }
}

std::string N(std::size_t i) { return std::to_string(i); }

}  // namespace

void TimeLapse::RegisterMethods() {
    Method("Play", &TimeLapse::Play);
    Method("Skip", &TimeLapse::Skip);
    Method("SaveAnimation", &TimeLapse::SaveAnimation);
    RoutineMethod("Record", &TimeLapse::Record);
}

double TimeLapse::DurationFor(std::size_t units) {
    return std::clamp(kBareHand + static_cast<double>(units) / kUnitsPerSecond + kFinished, kShortest, kLongest);
}

int TimeLapse::FrameCount(int framesPerSecond) const {
    return static_cast<int>(std::ceil(duration_ * framesPerSecond)) + 1;
}

// --- Preparing -----------------------------------------------------------------------------------

bool TimeLapse::Prepare() {
    beats_.clear();
    totalUnits_ = 0;
    record_ = GlobalVariables::makingOf ? std::make_shared<MakingOfRecord>(*GlobalVariables::makingOf) : nullptr;
    if (!record_) {
        platform::Log::Warning("TimeLapse: this design has no making-of record; no time-lapse");
        return false;
    }
    for (int f = 0; f < MakingOfRecord::kFingers; ++f)
        if (const NailRecordPtr& nail = record_->nails[static_cast<std::size_t>(f)])
            for (const MakingStep& step : nail->steps) beats_.push_back({f, &step, UnitsOf(step), 0});
    for (const MakingStep& step : record_->hand) beats_.push_back({-1, &step, UnitsOf(step), 0});
    // In the order they were made; steps of one nail (or the hand) keep their order.
    std::stable_sort(beats_.begin(), beats_.end(),
                     [](const Beat& a, const Beat& b) { return a.step->madeAt < b.step->madeAt; });
    for (Beat& beat : beats_) {
        beat.firstUnit = totalUnits_;
        totalUnits_ += beat.units;
    }
    duration_ = DurationFor(totalUnits_);
    return Verify();
}

// Every nail played whole must give the design's canvas and decorations, and the hand steps
// its jewellery and tattoos: anything else is a record that would end on another design.
bool TimeLapse::Verify() {
    auto fail = [](const std::string& why) {
        platform::Log::Warning("TimeLapse: " + why + "; no time-lapse");
        return false;
    };
    for (std::size_t f = 0; f < MakingOfRecord::kFingers; ++f) {
        const platform::TexturePtr& canvas = GlobalVariables::nailTextures[f];
        const NailRecordPtr& nail = record_->nails[f];
        const NailDecorationListPtr& decorations = GlobalVariables::nailDecoDataPerFinger[f];
        const NailDecorationList none;
        if (!nail) {
            if (canvas || (decorations && !decorations->empty())) return fail("nail " + N(f) + " has no record");
            continue;
        }
        NailReplay replay(bareNail, nailShapes);
        replay.PlayWhole(*nail);
        if (replay.failed()) return fail("nail " + N(f) + "'s record cannot be played");
        if (canvas && replay.pixels() != PaintUtils::ReadPixels32(*canvas))
            return fail("nail " + N(f) + "'s record does not give its canvas");
        if (replay.Decorations() != (decorations ? *decorations : none))
            return fail("nail " + N(f) + "'s record does not give its decorations");
    }
    HandState hand;
    for (const MakingStep& step : record_->hand) {
        if (step.kind == Kind::Ring && step.number >= 0 && step.number < MakingOfRecord::kFingers)
            hand.rings[static_cast<std::size_t>(step.number)] = step.picture;
        if (step.kind == Kind::Bracelet) hand.bracelet = step.picture;
        if (step.kind == Kind::Tattoos) hand.tattoos = step.tattoos;
    }
    const HandTattooList noTattoos;
    if (hand.rings != GlobalVariables::savedRings || hand.bracelet != GlobalVariables::currentBracelet ||
        hand.tattoos != (GlobalVariables::handTattooData ? *GlobalVariables::handTattooData : noTattoos))
        return fail("the hand's record does not give its rings, bracelet and tattoos");
    return true;
}

// --- Playing -------------------------------------------------------------------------------------

void TimeLapse::Play() {
    if (playing_ || saving_) return;
    if (!Prepare()) {
        Tell("This design has no time-lapse.");
        return;
    }
    StartOver();
    ShowMenus(false);
    if (skipCatcher) skipCatcher->SetActive(true);
    playing_ = true;
    clock_ = 0.0;
    platform::Log::Info("TimeLapse: playing " + N(beats_.size()) + " steps in " + std::to_string(duration_) + " s");
}

void TimeLapse::Skip() {
    if (!playing_) return;
    ShowAt(duration_);
    Finish();
}

void TimeLapse::Update() {
    if (!playing_) return;
    clock_ += platform::Time::deltaTime();
    ShowAt(clock_);
    if (clock_ >= duration_) Finish();
}

void TimeLapse::Finish() {
    playing_ = false;
    if (showcase) showcase->StopAllSparkles();
    if (skipCatcher) skipCatcher->SetActive(false);
    ShowMenus(true);
}

// The bare hand: every nail bare, nothing on the hand.
void TimeLapse::StartOver() {
    nails_.clear();
    for (int f = 0; f < MakingOfRecord::kFingers; ++f) nails_.emplace_back(bareNail, nailShapes);
    nailShown_.fill(false);
    decorationsChanged_.fill(true);
    hand_ = {};
    handChanged_ = true;
    unitsDone_ = 0;
    nextBeat_ = 0;
    unitsIntoBeat_ = 0;
    sparkled_ = false;
    if (showcase) {
        showcase->StopAllSparkles();
        for (int f = 0; f < MakingOfRecord::kFingers; ++f) showcase->ShowNail(f, nullptr);
    }
    ShowChanged();
}

void TimeLapse::ShowAt(double seconds) {
    if (nails_.empty() || seconds < 0.0) StartOver();
    const double body = duration_ - kBareHand - kFinished;
    const double share = body > 0.0 ? std::clamp((seconds - kBareHand) / body, 0.0, 1.0) : 1.0;
    auto target = static_cast<std::size_t>(std::llround(share * static_cast<double>(totalUnits_)));
    if (seconds >= duration_ - kFinished) target = totalUnits_;
    if (target < unitsDone_) StartOver();
    Advance(target);
    ShowChanged();
    // The finished design, with a sparkle that is over before the last frame.
    const bool sparkleTime = unitsDone_ == totalUnits_ && seconds >= duration_ - kFinished &&
                             seconds < duration_ - kFinished / 4;
    if (showcase && sparkleTime && !sparkled_) {
        showcase->FireSparkles();
        sparkled_ = true;
    }
    if (showcase && seconds >= duration_ - kFinished / 4) showcase->StopAllSparkles();
}

void TimeLapse::Advance(std::size_t units) {
    while (nextBeat_ < beats_.size()) {
        const Beat& beat = beats_[nextBeat_];
        if (beat.units == 0) {
            // A visit's bounds wait for the step after them, unless nothing is left to play.
            if (unitsDone_ >= units && units < totalUnits_) break;
            PlayBeat(beat, 0, 0);
            ++nextBeat_;
            continue;
        }
        if (unitsDone_ >= units) break;
        const std::size_t to = std::min(beat.units, unitsIntoBeat_ + (units - unitsDone_));
        PlayBeat(beat, unitsIntoBeat_, to);
        unitsDone_ += to - unitsIntoBeat_;
        unitsIntoBeat_ = to;
        if (unitsIntoBeat_ >= beat.units) {
            ++nextBeat_;
            unitsIntoBeat_ = 0;
        }
    }
}

void TimeLapse::PlayBeat(const Beat& beat, std::size_t from, std::size_t to) {
    const MakingStep& step = *beat.step;
    if (beat.finger < 0) {
        if (from > 0) return;  // a hand step arrives at its first unit
        if (step.kind == Kind::Ring && step.number >= 0 && step.number < MakingOfRecord::kFingers)
            hand_.rings[static_cast<std::size_t>(step.number)] = step.picture;
        if (step.kind == Kind::Bracelet) hand_.bracelet = step.picture;
        if (step.kind == Kind::Tattoos) hand_.tattoos = step.tattoos;
        handChanged_ = true;
        if (SoundManager* sound = SoundManager::Instance(); sound && playing_) sound->Play_Pop();
        return;
    }
    const auto f = static_cast<std::size_t>(beat.finger);
    NailReplay& nail = nails_[f];
    if (step.kind != Kind::VisitBegins && step.kind != Kind::VisitKept) nailShown_[f] = true;
    if (step.kind == Kind::Stroke) {
        nail.Play(step, from, to);
        return;
    }
    if (from > 0 && beat.units > 0) return;  // a pop happens at its first unit
    nail.PlayWhole(step);
    decorationsChanged_[f] = true;
    if (SoundManager* sound = SoundManager::Instance(); sound && playing_ && beat.units > 0) sound->Play_Pop();
}

void TimeLapse::ShowChanged() {
    if (!showcase) return;
    for (int f = 0; f < MakingOfRecord::kFingers; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // A nail the design shows bare (never painted) stays the showcase's bare nail.
        if (nailShown_[i] && GlobalVariables::nailTextures[i]) showcase->ShowNail(f, nails_[i].Texture());
        if (decorationsChanged_[i]) showcase->ShowDecorations(f, nails_[i].Decorations());
        decorationsChanged_[i] = false;
    }
    if (!handChanged_) return;
    for (int f = 0; f < MakingOfRecord::kFingers; ++f) showcase->ShowRing(f, hand_.rings[static_cast<std::size_t>(f)]);
    showcase->ShowBraceletPicture(hand_.bracelet);
    showcase->ShowTattoos(hand_.tattoos);
    handChanged_ = false;
}

void TimeLapse::ShowMenus(bool show) {
    for (const platform::Ref<platform::GameObject>& menu : menus)
        if (menu) menu->SetActive(show);
}

void TimeLapse::Tell(const std::string& message) {
    if (MenuManager* shell = MenuManager::OfScene(false)) {
        shell->ShowPopUpMessageTitleText("TIME-LAPSE");
        shell->ShowPopUpMessageCustomMessageText(message);
    }
}

// --- Saving --------------------------------------------------------------------------------------

void TimeLapse::SaveAnimation() {
    if (playing_ || saving_) return;
    if (!CanSave()) {
        platform::Log::Warning("TimeLapse: this build makes no animated pictures; the time-lapse is not saved");
        return;
    }
    if (!Prepare()) {
        Tell("This design has no time-lapse.");
        return;
    }
    StopCoroutine("Record");
    StartCoroutine("Record");
}

void TimeLapse::ShowProgress(double share, const std::string& text) {
    if (progress) progress->SetActive(share >= 0.0);
    if (progressFill)
        progressFill->transform().localScale = {static_cast<float>(std::clamp(share, 0.0, 1.0)), 1.0f, 1.0f};
    if (progressText) progressText->text = text;
}

// A capture (bottom row first, RGB or RGBA) as one frame of the picture: kPictureWidth x
// kPictureHeight RGBA, top row first, each pixel the mean of the capture's pixels under it.
std::vector<std::uint8_t> TimeLapse::PictureFrame(const platform::Texture2D& capture) {
    const int w = capture.width(), h = capture.height();
    const int channels = capture.format() == platform::TextureFormat::RGB24 ? 3 : 4;
    const std::vector<std::uint8_t>& from = capture.RawData();
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 4, 255);
    if (w <= 0 || h <= 0 || from.size() < static_cast<std::size_t>(w) * h * channels) return frame;
    // Each frame pixel is the rounded mean of the capture's pixels it covers. Every frame of
    // a save goes through here, so the columns' spans are worked out once and the rows are
    // walked by pointer.
    std::vector<int> columnStart(kPictureWidth);
    for (int x = 0; x < kPictureWidth; ++x) columnStart[x] = x * w / kPictureWidth;
    const std::uint8_t* pixels = from.data();
    std::uint8_t* out = frame.data();
    for (int y = 0; y < kPictureHeight; ++y) {
        const int y0 = y * h / kPictureHeight, y1 = std::max(y0 + 1, (y + 1) * h / kPictureHeight);
        for (int x = 0; x < kPictureWidth; ++x, out += 4) {
            const int x0 = columnStart[x], x1 = std::max(x0 + 1, (x + 1) * w / kPictureWidth);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                // Row 0 of the frame is the capture's top row, its last.
                const std::uint8_t* p = pixels + (static_cast<std::size_t>(h - 1 - sy) * w + x0) * channels;
                for (int sx = x0; sx < x1; ++sx, p += channels) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            out[0] = static_cast<std::uint8_t>((sum[0] + n / 2) / n);
            out[1] = static_cast<std::uint8_t>((sum[1] + n / 2) / n);
            out[2] = static_cast<std::uint8_t>((sum[2] + n / 2) / n);
        }
    }
    return frame;
}

// What a save shares with the worker: the picture being encoded, how far it is, and what
// came of it.
struct TimeLapse::Save {
    std::shared_ptr<platform::AnimatedPicture> picture;
    std::atomic<int> encoded{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> done{false};
    std::size_t mostBytes = 0;
    std::string privateFolder, gallery, shareFolder;  // where it goes ("": not there)
    // Written by the worker before `done`.
    bool tooLarge = false;
    std::string file, shareCopy;
    std::size_t bytes = 0;
    int changedFrames = 0;
};

// Jobs are made here, outside the routine: a lambda's captures are made and copied in plain
// functions, which keeps them clear of the compiler's coroutine frames.
void TimeLapse::PostFrame(std::vector<std::uint8_t> frame) {
    std::shared_ptr<Save> save = save_;
    platform::BackgroundWork::Post([save, frame = std::move(frame)] {
        if (!save->picture->Add(frame, kPictureWidth, kPictureHeight)) save->failed.store(true);
        save->encoded.fetch_add(1);
    });
}

// On the worker: the file, written beside the pictures (a private copy, then the gallery's,
// and the share copy where sharing works) when it is small enough.
void TimeLapse::PostFinish(const std::string& name) {
    std::shared_ptr<Save> save = save_;
    platform::BackgroundWork::Post([save, name] {
        const std::vector<std::uint8_t> bytes = save->failed.load() ? std::vector<std::uint8_t>{}
                                                                    : save->picture->Finish();
        save->bytes = bytes.size();
        save->changedFrames = save->picture->changedFrameCount();
        if (bytes.size() > save->mostBytes) {
            save->tooLarge = true;
        } else if (!bytes.empty() && platform::FileSystem::CreatePrivateDirectories(save->privateFolder) &&
                   platform::FileSystem::WriteFileAtomic(save->privateFolder + "/" + name, bytes,
                                                         platform::FileAccess::Private)) {
            save->file = save->privateFolder + "/" + name;
            const std::string folder = save->gallery.empty() ? ""
                                                             : save->gallery + DialogSavePictureManager::kPictureFolder;
            if (!folder.empty() && platform::FileSystem::CreateDirectories(folder) &&
                platform::FileSystem::WriteFileAtomic(folder + "/" + name, bytes, platform::FileAccess::Shared))
                save->file = folder + "/" + name;
            // The share copy is named as the still picture's are, and lies where the file
            // provider hands out files.
            const std::string shared = save->shareFolder + "/" + DialogSavePictureManager::kSharePrefix +
                                       name.substr(std::string(DialogSavePictureManager::kPicturePrefix).size());
            if (!save->shareFolder.empty() && platform::FileSystem::CreatePrivateDirectories(save->shareFolder) &&
                platform::FileSystem::WriteFileAtomic(shared, bytes, platform::FileAccess::Private))
                save->shareCopy = shared;
        }
        save->done.store(true);
    });
}

bool TimeLapse::FramesWaiting(int drawn) const { return save_ && save_->encoded.load() < drawn - 3; }
bool TimeLapse::SaveWritten() const { return !save_ || save_->done.load(); }

std::string TimeLapse::FileStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DialogSavePictureManager::DateStamp(local);
}

platform::AnimatedPicture::Format TimeLapse::PictureFormat() {
    using Format = platform::AnimatedPicture::Format;
    if (pictureFormat) return *pictureFormat;
    return platform::AnimatedPicture::CanMake(Format::WebP) ? Format::WebP : Format::Gif;
}

bool TimeLapse::CanSave() { return platform::AnimatedPicture::CanMake(PictureFormat()); }

platform::Routine TimeLapse::Record() {
    saving_ = true;
    savedFile_.clear();
    shareCopy_.clear();
    const platform::AnimatedPicture::Format format = PictureFormat();
    const std::string name = std::string(DialogSavePictureManager::kPicturePrefix) + FileStamp() + kFileSuffix +
                             platform::AnimatedPicture::Suffix(format);
    // Asked here: on Android the answers come through the bridge, which is the main thread's.
    const std::string gallery = Share::ReturnGalleryFolder();
    const std::string persistent = platform::Application::persistentDataPath();
    const bool sharing = Share::CanShare();
    encodingTries_ = 0;
    save_.reset();
    ShowMenus(false);
    for (const Encoding& encoding : encodings) {
        ++encodingTries_;
        savedEncoding_ = encoding;
        const int frames = FrameCount(encoding.framesPerSecond);
        save_ = std::make_shared<Save>();
        save_->picture = std::make_shared<platform::AnimatedPicture>(format, kPictureWidth, kPictureHeight,
                                                                     encoding.framesPerSecond, encoding.quality);
        save_->mostBytes = mostBytes;
        save_->privateFolder = persistent + "/" + DialogSavePictureManager::kPictureFolder;
        save_->gallery = gallery;
        if (sharing) save_->shareFolder = persistent + "/" + DialogSavePictureManager::kShareFolder;
        const std::string saying = encodingTries_ == 1 ? "Saving the time-lapse..." : "Making the time-lapse smaller...";
        StartOver();
        for (int k = 0; k < frames; ++k) {
            ShowAt(static_cast<double>(k) / encoding.framesPerSecond);
            co_await platform::EndOfFrame();
            // The bar is the player's, not the picture's: off only while the frame is drawn.
            if (progress) progress->SetActive(false);
            const platform::TexturePtr capture = platform::Engine::CapturePicture(kPictureWidth);
            ShowProgress(static_cast<double>(k + 1) / frames, saying);
            if (!capture) {
                save_->failed.store(true);
                break;
            }
            // Encoded while the next frame is drawn; a few frames ahead at most, so that the
            // frames waiting stay few whatever the worker's pace.
            PostFrame(PictureFrame(*capture));
            drawn_ = k + 1;
            co_await platform::WaitUntil([this] { return !FramesWaiting(drawn_); });
        }
        if (showcase) showcase->StopAllSparkles();
        ShowAt(duration_);
        PostFinish(name);
        ShowProgress(1.0, "Finishing the time-lapse...");
        co_await platform::WaitUntil([this] { return SaveWritten(); });
        if (!save_->tooLarge) break;
        platform::Log::Info("TimeLapse: the animated picture came to " + std::to_string(save_->bytes) +
                            " bytes at quality " + std::to_string(static_cast<int>(encoding.quality)) + ", " +
                            std::to_string(encoding.framesPerSecond) + " frames a second, over " +
                            std::to_string(mostBytes) + "; made again smaller");
    }
    ShowProgress(-1.0, "");
    ShowMenus(true);
    saving_ = false;
    if (save_) Saved();
}

// The save's end, as the player hears of it.
void TimeLapse::Saved() {
    savedFile_ = save_->file;
    shareCopy_ = save_->shareCopy;
    savedMimeType_ = platform::AnimatedPicture::MimeType(save_->picture->format());
    changedFrames_ = save_->changedFrames;
    if (save_->tooLarge) {
        platform::Log::Warning("TimeLapse: the animated picture is larger than " + std::to_string(mostBytes) +
                               " bytes even at its smallest; not saved");
        Tell("The time-lapse is too large to save.");
        return;
    }
    if (savedFile_.empty()) {
        platform::Log::Warning("TimeLapse: the animated picture could not be saved");
        Tell("The time-lapse could not be saved.");
        return;
    }
    platform::Log::Info("TimeLapse: saved");
    platform::Log::Info("TimeLapse: " + std::to_string(save_->bytes) + " bytes, " +
                        std::to_string(FrameCount(savedEncoding_.framesPerSecond)) + " frames at " +
                        std::to_string(savedEncoding_.framesPerSecond) + " a second, quality " +
                        std::to_string(static_cast<int>(savedEncoding_.quality)) + ", in " + savedFile_);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Chime();
    Share::RefreshGalleryFolder(savedFile_);
    MenuManager* shell = MenuManager::OfScene(false);
    if (shareCopy_.empty() || !shell) {
        Tell("The time-lapse has been saved to your gallery.");
        return;
    }
    shell->Ask("TIME-LAPSE", "The time-lapse has been saved to your gallery. Share it too?",
               [self = platform::Ref<TimeLapse>(this)] {
                   if (self) self->ShareSaved();
               });
}

void TimeLapse::ShareSaved() {
    if (shareCopy_.empty()) {
        platform::Log::Info("TimeLapse: no saved time-lapse to share");
        return;
    }
    Share::ShareFile(shareCopy_, savedMimeType_);
}

}  // namespace lacquerly
