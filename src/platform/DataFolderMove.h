#pragma once
// The move of the data folder from where earlier versions kept it (SDL's per-user folder,
// "<XDG data home>/Lacquerly/Lacquerly") to where a Linux user looks for it
// ("<XDG data home>/lacquerly"), once, at the first start of a version that uses the new place.
//
// Nothing is lost, whatever is already there:
// - no folder at the new place: the old one is renamed to it, whole;
// - a folder at the new place: every entry of the old folder that the new one lacks is moved
//   in, folders that both have are merged the same way, one level at a time, and a file that
//   both have stays where it is in each (the new place's is the one the game uses); the old
//   folder is removed only once it is empty, and what stays in it is named in a warning.
// Links are moved as links, never followed. A move that fails leaves the entry where it was.
#include <string>
#include <vector>

namespace platform {

class DataFolderMove {
public:
    struct Result {
        bool hadOldFolder = false;      // there was something to move
        bool usable = true;             // the new place can be the data folder (false: use the old)
        std::vector<std::string> kept;  // paths, relative to the old folder, that stayed there
    };

    // Moves `oldFolder` to `newFolder` as above, logging what it did. `oldFolder`'s parent is
    // removed as well when the move leaves it empty (SDL made it for this folder alone).
    static Result Move(const std::string& oldFolder, const std::string& newFolder);
};

}  // namespace platform
