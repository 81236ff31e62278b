#pragma once
// The one text font, opened at the sizes the UI asks for.
//
// Rules:
// - The font file is, in this order: the path given by SetFontPath or the environment
//   variable LACQUERLY_FONT, fontconfig's match for "DejaVu Sans", a TTF in the "fonts"
//   folder under the asset root (what a packaged build ships).
// - A candidate that does not open is logged and the next one is tried. With no font at
//   all OpenFont gives nullptr after one log line, and text draws nothing.
// - Fonts are cached per point size and owned here; CloseAll() frees them (before TTF_Quit).
// - Main thread only.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
public:
    static TTF_Font* OpenFont(int pointSize);
    // The file in use, found on first need; "" if there is none.
    static std::string FontPath();
    // A font chosen by a setting; "" goes back to the search. Closes the open fonts.
    static void SetFontPath(std::string path);
    // Closes every font and forgets the choice, so the next use searches again.
    static void CloseAll();
};

}  // namespace platform
