#pragma once
// The desktop's picture gallery: the folder where the player's saved pictures go, so that
// a desktop player can keep pictures too (on Android the game asks its own Android side).
//
// Rules:
// - PicturesFolder() ends with a separator (the game appends its folder name directly), or
//   is "" when there is no pictures folder: the caller then reports that none was found.
// - In this order of precedence: the folder given by SetFolderOverride (tests always set
//   one, so they never touch a player's pictures), the --gallery-dir DIR flag, the
//   environment variable LACQUERLY_GALLERY_DIR, the XDG pictures folder (XDG_PICTURES_DIR
//   in $XDG_CONFIG_HOME/user-dirs.dirs, by default ~/.config/user-dirs.dirs) when that
//   folder exists.
// - An override is used as given, even "" (no gallery) or a folder that does not exist yet
//   (the game creates its folder below it).
// - An XDG entry that is missing, relative, or names the home folder itself (the XDG way
//   of switching a folder off) gives "".
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Gallery {
public:
    static constexpr const char* kEnvironmentVariable = "LACQUERLY_GALLERY_DIR";

    static std::string PicturesFolder();
    // std::nullopt forgets the override.
    static void SetFolderOverride(std::optional<std::string> folder);

    // The pictures folder that a user-dirs.dirs text names, $HOME standing for `home`;
    // "" when the text names none. Does not look at the disk.
    static std::string ParseUserDirs(std::string_view userDirsText, const std::string& home);
    // The XDG pictures folder of a user with that home and configuration folder ("" for
    // the default, home + "/.config"), when it exists; "" otherwise.
    static std::string XdgPicturesFolder(const std::string& home, const std::string& configHome);

    static std::string WithTrailingSeparator(std::string folder);
};

}  // namespace platform
