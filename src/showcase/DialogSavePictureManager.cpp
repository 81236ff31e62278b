/*
 * Takes a picture of the scene, shows it in a preview dialog, and saves or shares it according to
 * the player's answer. A capture fills textureToSave and fileNameByDate; both saving and sharing
 * read these and agree on one file name through PictureName. A save passes from a routine on the
 * main thread to a SaveJob that the worker fills in, then back through the pendingSaves_ queue to
 * ReportSaves, which tells the player. The dialog's buttons must set the result before they lower
 * the state, since lowering the state is what acts on the result.
 */
#include "showcase/DialogSavePictureManager.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "design/StoredDesign.h"
#include "platform/Application.h"
#include "platform/BackgroundWork.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "showcase/FinalSceneManager.h"
#include "showcase/Share.h"

namespace lacquerly {
namespace {

namespace fs = std::filesystem;

// Bounds the search in PictureName: the candidates are the bare stamp, then _2 up to _1000.
constexpr int kMostCopiesOfOneName = 1000;

// localtime_r fills the caller's own struct, so the result does not depend on the static buffer
// that localtime shares between callers.
std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Creates `folder` when it is missing; false with the system's reason otherwise. The game's
// own folders are private; a folder in the player's gallery is the player's.
bool MakeFolder(const std::string& folder, platform::FileAccess access, std::string& error) {
    // Cleared first, so that a value left by some earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    if (access == platform::FileAccess::Private) {
        if (platform::FileSystem::CreatePrivateDirectories(folder)) return true;
        // A failure that left errno at 0 still needs a message, so ENOTDIR stands in for it.
        error = std::strerror(errno != 0 ? errno : ENOTDIR);
        return false;
    }
    std::error_code ec;
    // The return value is ignored on purpose: create_directories returns false for a folder that
    // already exists, which is no failure. The error code and the is_directory test decide
    // instead.
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder, ec)) return true;
    error = ec ? ec.message() : std::string(std::strerror(ENOTDIR));
    return false;
}

// Writes `bytes` whole or not at all; false with the system's reason.
bool WritePicture(const std::string& path, const std::vector<std::uint8_t>& bytes, platform::FileAccess access,
                  std::string& error) {
    errno = 0;
    if (platform::FileSystem::WriteFileAtomic(path, bytes, access)) return true;
    // Copied at once, because the string work that follows may itself change errno.
    const int reason = errno;
    error = reason != 0 ? std::string(std::strerror(reason)) : "The picture could not be written.";
    return false;
}

}  // namespace

// One save, from the frame of the yes to the worker and back: where it goes, and what the
// worker made of it.
struct DialogSavePictureManager::SaveJob {
    std::string privateFolder, privatePath;
    std::string gallery;        // G, "" when there is none
    std::string galleryFolder;  // G + the folder name, "" without G
    std::string pictureName;
    // Written by the worker before `done`.
    bool privateWritten = false;
    std::string privateError;
    std::string galleryPath;  // the gallery copy's path once one was formed
    bool galleryWritten = false;
    std::string galleryError;
    // Stored last by the worker. The atomic store and load order the plain fields written before
    // it, so a reader that sees true also sees the finished strings and flags.
    std::atomic<bool> done = false;
};

// std::tm counts years from 1900 and months from 0, so tm_year 123 and tm_mon 3 give "202304". A
// four-digit year makes 15 characters, well within the buffer.
std::string DialogSavePictureManager::DateStamp(const std::tm& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

// The strings given to StartCoroutine, StopCoroutine and Invoke below must match these names
// exactly. ReportSaves is not listed because it is started from its routine object.
void DialogSavePictureManager::RegisterMethods() {
    Method("TakeScreenShot", &DialogSavePictureManager::TakeScreenShot);
    Method("CallSavePicture", &DialogSavePictureManager::CallSavePicture);
    Method("WaitAndShowFailure", &DialogSavePictureManager::WaitAndShowFailure);
    Method("ShareImage", &DialogSavePictureManager::ShareImage);
    RoutineMethod("ScreenShot", &DialogSavePictureManager::ScreenShot);
    RoutineMethod("SavePicToGalery", &DialogSavePictureManager::SavePicToGalery);
}

void DialogSavePictureManager::Awake() {
    // The dialog is switched off until it opens, so it is looked up below "Canvas".
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    platform::GameObject* dialog = canvas ? canvas->FindChild(kDialogPath) : nullptr;
    if (!dialog) {
        platform::Log::Warning(std::string("DialogSavePictureManager: no \"Canvas/") + kDialogPath + "\"");
    } else {
        savePictureDialog = dialog;
        platform::GameObject* content = dialog->FindChild(kContentPath);
        // The preview is the first child of the content holder, so the order of the children in
        // the scene matters here.
        if (content && content->childCount() > 0)
            dialogContent = content->GetChild(0)->GetComponent<platform::RawImage>();
        if (platform::GameObject* title = dialog->FindChild(kTitlePath))
            dialogTitle = title->GetComponent<platform::Text>();
        if (!dialogContent) platform::Log::Warning("DialogSavePictureManager: the dialog has no preview picture");
        if (!dialogTitle) platform::Log::Warning("DialogSavePictureManager: the dialog has no title text");
    }
    // Done even when the dialog was not found, so lookups by kObjectName still succeed.
    gameObject().name = kObjectName;
}

void DialogSavePictureManager::Start() {
    // The height is fixed and the width follows the view: an aspect of 0.5625 gives 281.25 x 500,
    // so the preview is not stretched.
    previewImageSize = glm::vec2(platform::Camera::MainView().aspect, 1.0f) * kPreviewHeight;
}

// --- Capture -------------------------------------------------------------------------------

void DialogSavePictureManager::TakeScreenShot() {
    // The time is fixed at the tap, not at the save, so a picture saved a minute later still
    // carries the moment it was taken.
    currentDateTime = clock ? clock() : LocalNow();
    fileNameByDate = DateStamp(currentDateTime);
    // Forgets the previous capture's name; otherwise this picture would be saved under the name
    // the last one already used.
    captureName.clear();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_TakePhoto();
    // A run stopped halfway may leave the menus shrunk; the new run shrinks them again and
    // restores them at its end.
    StopCoroutine("ScreenShot");
    StartCoroutine("ScreenShot");
}

platform::Routine DialogSavePictureManager::ScreenShot() {
    // Must come before the wait, so that a frame without the menus has passed when the capture is
    // made.
    SetMenusScale(0.0f);
    co_await platform::EndOfFrame();
    // The scene as the frame just showed it, menus shrunk, drawn again at least 1080 x 1920
    // whatever the window's size: three 8-bit channels.
    textureToSave = platform::Engine::CapturePicture(kPictureWidth);
    co_await platform::EndOfFrame();
    // Sparkles that were on are in the picture; they stop only now.
    StopSparkles();
    // The menus come back before the dialog opens, in case the dialog lies under one of them.
    SetMenusScale(1.0f);
    textureToSave->Apply();
    ShowDialog(kDialogTitle, textureToSave);
}

// Scales rather than switches off, so the menus stay active. Restoring sets the scale to 1 and not
// to an earlier value: a menu that stood at 0.8 would come back at 1, so those listed should
// normally stand at 1.
void DialogSavePictureManager::SetMenusScale(float scale) {
    for (const platform::Ref<platform::GameObject>& menu : menusToClose)
        if (menu) menu->transform().localScale = glm::vec3(scale);
}

void DialogSavePictureManager::StopSparkles() {
    platform::GameObject* object = platform::GameObject::Find(FinalSceneManager::kObjectName);
    FinalSceneManager* showcase = object ? object->GetComponent<FinalSceneManager>() : nullptr;
    if (showcase) showcase->StopAllSparkles();
    else platform::Log::Warning("DialogSavePictureManager: no \"FinalSceneManager\" to stop the sparkles");
}

void DialogSavePictureManager::ShowDialog(const std::string& title, const platform::TexturePtr& content) {
    if (dialogContent) {
        dialogContent->transform().SetSize(previewImageSize);
        dialogContent->texture = content;
    }
    if (dialogTitle) dialogTitle->text = title;
    if (MenuManager* menus = MenuManager::OfScene()) menus->ShowPopUpMenu(savePictureDialog.get());
    // From here on an answer is accepted; SetDialogState lowers the flag again.
    dialogState = true;
}

// --- The player's answer ---------------------------------------------------------------------

// The dialog's buttons stay under the finger while it closes: an answer counts only while
// it is open, so one opening saves at most once.
void DialogSavePictureManager::SetDialogResult(bool result) {
    if (dialogState) dialogResult = result;
}

// The save starts before the dialog closes.
void DialogSavePictureManager::SetDialogState(bool state) {
    if (!dialogState) {
        platform::Log::Info("DialogSavePictureManager: the dialog has been answered already");
        return;
    }
    // Lowered before anything is saved, so a second call finds the dialog answered and returns
    // above.
    dialogState = state;
    if (dialogResult) {
        CallSavePicture();
        KeepDesign();
    }
    if (MenuManager* menus = MenuManager::OfScene()) menus->ClosePopUpMenu(savePictureDialog.get());
}

// --- Saving ----------------------------------------------------------------------------------

void DialogSavePictureManager::CallSavePicture() {
    // Stops only a routine that has not yet handed its picture over. A save already posted to the
    // worker goes on and is still reported.
    StopCoroutine("SavePicToGalery");
    StartCoroutine("SavePicToGalery");
}

void DialogSavePictureManager::KeepDesign() {
    // An empty id means that the design was not kept; the count below then tells a full store from
    // a failed write.
    const std::string id = DesignStore::Keep(StoredDesign::Capture(), textureToSave, DesignInProgress::openedFrom());
    if (requestCard) requestCard->Complete(id);
    if (!id.empty()) {
        DesignInProgress::MarkKept(id);
        return;
    }
    MenuManager* menus = MenuManager::OfScene();
    if (DesignStore::Count() < DesignStore::kMostDesigns) {
        platform::Log::Warning("DialogSavePictureManager: the design could not be kept");
        if (menus) menus->ShowPopUpMessage("DESIGN NOT KEPT", "This design could not be kept in My designs.");
        return;
    }
    if (!menus) return;
    // The answer comes later, so the picture is held by the closure: a new capture may have
    // replaced textureToSave by then. The design itself is captured when the player agrees, and it
    // is marked as kept only when the replacement returned an id.
    menus->Ask(
        "My designs is full",
        "My designs holds " + std::to_string(DesignStore::kMostDesigns) +
            " designs, all it can. Replace the oldest one with this design?",
        [picture = textureToSave] {
            const std::string kept = DesignStore::ReplaceOldest(StoredDesign::Capture(), picture);
            if (!kept.empty()) DesignInProgress::MarkKept(kept);
        },
        [] { platform::Log::Info("DialogSavePictureManager: My designs is full; the design was not kept"); });
}

platform::Routine DialogSavePictureManager::SavePicToGalery() {
    co_await platform::EndOfFrame();
    const std::string name = PictureName();
    if (name.empty()) {
        ReportNotSaved("Every name for this picture is taken.");
        co_return;
    }
    // The prefix is added here and not in PictureName, because the share copy puts its own prefix
    // before the same name.
    SavePicture(textureToSave, kPictureFolder, kPicturePrefix + name);
}

std::string DialogSavePictureManager::PictureName() {
    // The chosen name is remembered for this capture. Without that, a share after a save would
    // find the capture's own file, take the name for used and move on to _2.
    if (!captureName.empty()) return captureName;
    const std::string gallery = Share::ReturnGalleryFolder();
    // One hit in any of the three places rules a name out. If only Zindle_20230407_090503.png
    // exists, the gallery copy becomes Nails_20230407_090503_2.png too, which keeps all copies
    // under one name.
    auto taken = [&](const std::string& name) {
        return platform::FileSystem::Exists(PrivatePath(kPictureFolder, kPicturePrefix + name)) ||
               platform::FileSystem::Exists(PrivatePath(kShareFolder, kSharePrefix + name)) ||
               (!gallery.empty() &&
                platform::FileSystem::Exists(gallery + kPictureFolder + "/" + kPicturePrefix + name + ".png"));
    };
    for (int n = 1; n <= kMostCopiesOfOneName; ++n) {
        const std::string name = n == 1 ? fileNameByDate : fileNameByDate + "_" + std::to_string(n);
        if (!taken(name)) return captureName = name;
    }
    platform::Log::Warning("DialogSavePictureManager: every name for the picture of " + fileNameByDate + " is taken");
    return "";
}

void DialogSavePictureManager::SavePicture(const platform::TexturePtr& texture, const std::string& directoryName,
                                           const std::string& pictureName) {
    if (!texture) {
        platform::Log::Warning("DialogSavePictureManager: no picture has been taken; nothing is saved");
        return;
    }
    // Every path is worked out here on the main thread, so the worker needs nothing from this
    // component.
    auto job = std::make_shared<SaveJob>();
    job->privateFolder = platform::Application::persistentDataPath() + "/" + directoryName;
    job->privatePath = PrivatePath(directoryName, pictureName);
    // Asked here: on Android the answer comes through the bridge, which is the main thread's.
    job->gallery = Share::ReturnGalleryFolder();
    // Joined without a slash, so the gallery path must already end in one; the same holds in
    // PictureName.
    if (!job->gallery.empty()) job->galleryFolder = job->gallery + directoryName;
    job->pictureName = pictureName;
    // The closure holds the job and the picture but not `this`, so neither a new capture nor the
    // end of this component takes away what the worker is using.
    platform::BackgroundWork::Post([job, picture = texture] {
        WriteSave(*job, *picture);
        job->done = true;
    });
    // Not by the save routine itself: a new save stops that one, and this save must still be
    // heard of. Saves are reported in the order they were made, as the worker writes them.
    pendingSaves_.push_back(job);
    // A size of 1 means that the queue was empty and no reporter is running. With more entries the
    // running reporter reaches this job by itself, and a second one would take jobs from under it.
    if (pendingSaves_.size() == 1) StartCoroutine(ReportSaves(), "ReportSaves");
}

// Runs off the main thread, so it touches only the job and the picture: no menus, sounds or
// components. The outcome is left in the job's flags and error strings for ReportSave.
void DialogSavePictureManager::WriteSave(SaveJob& job, const platform::Texture2D& picture) {
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    if (png.empty()) {
        job.privateError = "The picture could not be encoded.";
        return;
    }
    constexpr platform::FileAccess kOurs = platform::FileAccess::Private, kPlayers = platform::FileAccess::Shared;
    // The private copy comes first, and a failure here ends the save: no gallery copy is tried.
    if (!MakeFolder(job.privateFolder, kOurs, job.privateError) ||
        !WritePicture(job.privatePath, png, kOurs, job.privateError))
        return;
    job.privateWritten = true;
    if (job.galleryFolder.empty() || !MakeFolder(job.galleryFolder, kPlayers, job.galleryError)) return;
    // Set before the write, so ReportSave can pass the exact path on even when the write failed.
    job.galleryPath = job.galleryFolder + "/" + job.pictureName + ".png";
    job.galleryWritten = WritePicture(job.galleryPath, png, kPlayers, job.galleryError);
}

platform::Routine DialogSavePictureManager::ReportSaves() {
    while (!pendingSaves_.empty()) {
        // The front cannot change during the wait, since only this routine removes entries and new
        // ones go to the back. If the second save finishes before the first, it waits for its
        // turn.
        co_await platform::WaitUntil([this] { return pendingSaves_.front()->done.load(); });
        // Takes its own reference before the erase, which may otherwise drop the last one and
        // destroy the job before it is reported.
        const std::shared_ptr<SaveJob> job = pendingSaves_.front();
        pendingSaves_.erase(pendingSaves_.begin());
        ReportSave(*job);
    }
}

// Four outcomes: no private copy, no gallery folder, gallery copy written, gallery copy failed.
// The last three end in the gallery refresh; the first returns before it.
void DialogSavePictureManager::ReportSave(const SaveJob& job) {
    if (!job.privateWritten) {
        // Without its private copy the picture goes nowhere: the player hears why.
        platform::Log::Warning("DialogSavePictureManager: cannot write " + job.privatePath + ": " + job.privateError);
        ReportNotSaved(job.privateError);
        return;
    }
    if (job.gallery.empty()) {
        Invoke("WaitAndShowFailure", kFailureDelaySeconds);
    } else if (job.galleryWritten) {
        // Set only on success, so after a failed save it still names the previous copy.
        imageFinalPath = job.galleryPath;
        if (MenuManager* menus = MenuManager::OfScene()) {
            menus->ShowPopUpMessageTitleText("PICTURE SAVED");
            menus->ShowPopUpMessageCustomMessageText("Picture has been saved to your gallery.");
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_Chime();
        platform::Log::Info("NAIL picture saved");
    } else {
        platform::Log::Info("NAIL PATH 2 " + job.galleryError);
        ReportNotSaved(job.galleryError);
    }
    Share::RefreshGalleryFolder(job.galleryPath.empty() ? job.gallery : job.galleryPath);
}

void DialogSavePictureManager::ReportNotSaved(const std::string& reason) {
    MenuManager* menus = MenuManager::OfScene();
    if (!menus) return;
    menus->ShowPopUpMessageTitleText("PICTURE NOT SAVED");
    menus->ShowPopUpMessageCustomMessageText(reason);
}

void DialogSavePictureManager::WaitAndShowFailure() { ReportNotSaved("Galery folder could not be found."); }

// --- Sharing ---------------------------------------------------------------------------------

void DialogSavePictureManager::ShareImage() {
    if (!textureToSave) {
        platform::Log::Info("ShareImage: no picture has been taken; nothing is shared");
        return;
    }
    const std::string name = PictureName();
    if (name.empty()) return;
    // On success this sets imageFinalPath, which the next line hands on; the two calls must stay
    // in this order.
    if (!SaveImageForSharing(textureToSave, kShareFolder, kSharePrefix + name)) return;
    Share::ShareScreenshot(imageFinalPath);
}

bool DialogSavePictureManager::SaveImageForSharing(const platform::TexturePtr& texture,
                                                   const std::string& directoryName, const std::string& pictureName) {
    if (!texture) return false;
    std::string error;
    const std::string path = PrivatePath(directoryName, pictureName);
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    if (png.empty()) error = "the picture could not be encoded";
    // Private too: the receiving app reads it through the game's file provider's grant.
    if (!error.empty() ||
        !MakeFolder(platform::Application::persistentDataPath() + "/" + directoryName, platform::FileAccess::Private,
                    error) ||
        !WritePicture(path, png, platform::FileAccess::Private, error)) {
        platform::Log::Warning("ShareImage: cannot write " + path + ": " + error + "; nothing is shared");
        return false;
    }
    imageFinalPath = path;
    return true;
}

// --- Reading a private picture back ------------------------------------------------------------

std::string DialogSavePictureManager::PrivatePath(const std::string& directory, const std::string& imageName) {
    return platform::Application::persistentDataPath() + "/" + directory + "/" + imageName + ".png";
}

// Does not return null for a missing or unreadable file: the caller gets the new texture of the
// given size with no picture loaded into it.
platform::TexturePtr DialogSavePictureManager::LoadTextureFromFile(const std::string& directory,
                                                                   const std::string& imageName, int width, int height) {
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    LoadTextureFromFile(directory, imageName, texture);
    return texture;
}

void DialogSavePictureManager::LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                   const platform::TexturePtr& target) {
    const std::string path = PrivatePath(directory, imageName);
    // The target is left untouched when the file is missing or cannot be read, so it keeps what it
    // showed before.
    if (!target || !platform::FileSystem::Exists(path)) return;
    if (auto bytes = platform::FileSystem::ReadFile(path)) target->LoadImage(*bytes);
}

}  // namespace lacquerly
