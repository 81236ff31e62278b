#pragma once
// The showcase's picture: the camera button captures the scene with the menus shrunk to
// nothing (drawn again off the screen, at 1080 x 1920 or more whatever the window's size),
// the preview dialog "Save picture" shows the capture, and a yes writes it as a PNG into the
// game's folder of the picture gallery; the share button hands it to the share
// sheet. On its scene object, renamed "DialogSavePictureManager" so that the dialog's
// buttons (DialogBackPressResult) find it.
//
// Files (P = Application::persistentDataPath(), G = Share::ReturnGalleryFolder()):
//   private copy    P/LacquerlyArt/Nails_<name>.png
//   gallery copy    G + LacquerlyArt/Nails_<name>.png
//   share copy      P/TempImages/Zindle_<name>.png
// <name> is the local capture time, every field at full width (20230407_090503), with the
// first number that makes it free in all three places when a picture of the same second
// holds one of them: 20230407_090503_2, ... All copies of one capture share that one name,
// and no copy of another picture is ever replaced.
//
// Rules:
// - At most one capture and one save run at a time; a new start stops the running one.
// - One answer per opening of the dialog: a second tap during its closing animation is ignored.
// - The player hears of every save: "PICTURE SAVED", or "PICTURE NOT SAVED" with the reason
//   (a private copy or gallery folder that cannot be written gives the system's message;
//   no gallery folder gives "Galery folder could not be found." 2 s later).
// - Every file is written whole or not at all (FileSystem::WriteFileAtomic).
// - A save is encoded and written on the worker (BackgroundWork), not in a frame: the frame
//   of the yes only hands the capture over, and the player hears of the save in the first
//   frame after the worker wrote it (a failure there too). The capture is never written to
//   once taken, so the worker reads it as it is.
// - A yes also keeps the design in My designs, the capture as its thumbnail: as a new design,
//   or over the one it was opened from or last kept as. When My designs is full, the player
//   hears so and is asked whether the oldest may go; nothing goes without that yes.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "showcase/RequestCardView.h"

namespace lacquerly {

class DialogSavePictureManager : public platform::Component {
public:
    static constexpr const char* kObjectName = "DialogSavePictureManager";
    static constexpr const char* kDialogPath = "PopUps/PopUpDialogSavePicture";  // below "Canvas"
    static constexpr const char* kContentPath = "AnimationHolder/Body/ContentHolder/TextBG";
    static constexpr const char* kTitlePath = "AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kDialogTitle = "Save picture";
    static constexpr const char* kPictureFolder = "LacquerlyArt";
    static constexpr const char* kPicturePrefix = "Nails_";
    static constexpr const char* kShareFolder = "TempImages";
    static constexpr const char* kSharePrefix = "Zindle_";
    static constexpr float kPreviewHeight = 500.0f;
    // The saved picture is at least this wide (and of the view's shape, 1080 x 1920): a small
    // window must not make a small picture.
    static constexpr int kPictureWidth = 1080;
    static constexpr float kFailureDelaySeconds = 2.0f;

    bool dialogState = false;
    bool dialogResult = false;
    platform::Ref<platform::GameObject> savePictureDialog;
    platform::Ref<platform::RawImage> dialogContent;  // the preview
    platform::Ref<platform::Text> dialogTitle;
    std::vector<platform::Ref<platform::GameObject>> menusToClose;  // shrunk to nothing in a capture
    platform::TexturePtr textureToSave;                             // the last capture
    platform::Ref<RequestCardView> requestCard;                     // told when a picture is kept (none: no requests)
    glm::vec2 previewImageSize{0.0f};                               // (camera aspect, 1) x 500
    std::tm currentDateTime{};                                      // local time of the last capture
    std::string fileNameByDate;                                     // its date stamp
    std::string imageFinalPath;                                     // the last gallery copy or share copy
    std::string captureName;                                        // the capture's one free name, once chosen

    // The local time now; empty: the system clock (tests set a clock of their own).
    std::function<std::tm()> clock;

    // "20230407_090503" for 7 April 2023, 09:05:03.
    static std::string DateStamp(const std::tm& localTime);

    void RegisterMethods() override;
    // Finds the dialog's parts and renames the object.
    void Awake() override;
    void Start() override;

    // --- Capture
    void TakeScreenShot();
    platform::Routine ScreenShot();
    void ShowDialog(const std::string& title, const platform::TexturePtr& content);

    // --- The player's answer
    void SetDialogResult(bool result);
    void SetDialogState(bool state);

    // --- Saving
    void CallSavePicture();
    // Keeps the design with the last capture (see the rules above).
    void KeepDesign();
    platform::Routine SavePicToGalery();
    // Hands the picture to the worker, which writes both copies; reported when written.
    void SavePicture(const platform::TexturePtr& texture, const std::string& directoryName,
                     const std::string& pictureName);
    void WaitAndShowFailure();

    // --- Sharing
    void ShareImage();
    // Writes the share copy; false (logged) when nothing could be written.
    bool SaveImageForSharing(const platform::TexturePtr& texture, const std::string& directoryName,
                             const std::string& pictureName);

    // --- Reading a private picture back: P/directory/imageName.png
    platform::TexturePtr LoadTextureFromFile(const std::string& directory, const std::string& imageName, int width,
                                             int height);
    void LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                             const platform::TexturePtr& target);

    // The name every copy of the current capture takes: its stamp, numbered when a copy of
    // another picture holds that name; chosen at the first save or share. "" when every
    // number is taken.
    std::string PictureName();

private:
    void SetMenusScale(float scale);
    void StopSparkles();
    struct SaveJob;
    // On the worker: encodes the picture, writes the private copy, then the gallery copy.
    static void WriteSave(SaveJob& job, const platform::Texture2D& picture);
    // Reports each save handed to the worker once it is written, oldest first.
    platform::Routine ReportSaves();
    void ReportSave(const SaveJob& job);
    void ReportNotSaved(const std::string& reason);
    static std::string PrivatePath(const std::string& directory, const std::string& imageName);

    std::vector<std::shared_ptr<SaveJob>> pendingSaves_;  // handed to the worker, not yet reported
};

}  // namespace lacquerly
