#pragma once
// The one text font, opened at the sizes the UI asks for: a rounded display font (Comfortaa
// Bold, under the SIL Open Font License) for every label and title.
//
// Rules:
// - The font file is, in this order: the path given by SetFontPath or the environment
//   variable LACQUERLY_FONT; fontconfig's match for Comfortaa Bold, when it is of that family
//   (the Debian package fonts-comfortaa); the bundled kBundledFile, then any TTF, in the
//   "fonts" folder under the asset root (what a packaged build ships; scripts/install-deps
//   copies the font there); last, with a warning, fontconfig's "DejaVu Sans".
// - A candidate that does not open is logged and the next one is tried. With no font at
//   all OpenFont gives nullptr after one log line, and text draws nothing.
// - Fonts are cached per point size and owned here; CloseAll() frees them (before TTF_Quit).
// - Main thread only.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
public:
    static constexpr const char* kDisplayFont = "Comfortaa:bold";
    static constexpr const char* kDisplayFamily = "Comfortaa";
    static constexpr const char* kBundledFile = "Comfortaa-Bold.ttf";

    static TTF_Font* OpenFont(int pointSize);
    // The file in use, found on first need; "" if there is none.
    static std::string FontPath();
    // A font chosen by a setting; "" goes back to the search. Closes the open fonts.
    static void SetFontPath(std::string path);
    // Closes every font and forgets the choice, so the next use searches again.
    static void CloseAll();
};

}  // namespace platform
