#pragma once
// Handing pictures to the operating system: the share sheet, and the gallery folder with
// its refresh. On Android every call goes through the Android bridge, to Android's share
// intent and to the gallery utility of the game's own Android side. Elsewhere there is no
// bridge: sharing and refreshing do nothing, and the gallery folder is the desktop's
// pictures folder (platform::Gallery), so that a desktop player can save pictures too.
//
// The gallery utility, reached by its package-qualified class name:
//   CreateInstance()             static, gives a utility object
//   setContext(activity)         before any other call
//   returnGalleryFolder()        the gallery folder with a trailing separator, "" for none
//   RefreshGallery(path)         shows a new picture in the gallery (on the UI thread)
#include <string>

namespace lacquerly {

class Share {
public:
    // The gallery utility's class on the game's Android side.
    static inline std::string galleryUtilityClass = "com.lacquerly.game.GalleryUtility";
    // The authority of the game's file provider, which hands out the share copies only.
    static inline std::string fileProviderAuthority = "com.lacquerly.game.fileprovider";

    static constexpr const char* kShareText = "Check out my new design!";
    static constexpr const char* kShareSubject = "Lacquerly";
    static constexpr const char* kChooserTitle = "SHARE IMAGE USING:";

    // Whether sharing does anything here (there is an Android bridge).
    static bool CanShare();
    // Opens the share sheet for the PNG file at `destination`.
    static void ShareScreenshot(const std::string& destination);
    // Opens the share sheet for the file at `destination`, of type `mimeType` ("image/webp"):
    // the same request as a picture's, with the file's own type.
    static void ShareFile(const std::string& destination, const std::string& mimeType);
    // The gallery folder, ending with a separator; "" when none was found.
    static std::string ReturnGalleryFolder();
    // Asks the gallery, on the Android UI thread, to show the picture at `path`.
    static void RefreshGalleryFolder(const std::string& path);
};

}  // namespace lacquerly
