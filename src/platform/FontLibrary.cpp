#include "platform/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#ifndef __ANDROID__
#include <fontconfig/fontconfig.h>
#endif

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace platform {
namespace {

struct Library {
    std::string chosenPath;               // from SetFontPath
    std::optional<std::string> fontPath;  // the search result, once searched
    std::map<int, TTF_Font*> fonts;       // nullptr entries remember a size that failed
};

Library& OpenFonts() {
    static Library l;
    return l;
}

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::Warning(std::string("FontLibrary: SDL_ttf does not start: ") + TTF_GetError());
    return false;
}

TTF_Font* OpenAt(const std::string& path, int pointSize) {
    // Through SDL's file access, so that a font inside an Android package opens too.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    return rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
}

// The file fontconfig matches to `name`; with `family` set, only a font of that family (a
// match is always found, but it may be any font the machine has).
std::string FontconfigMatch(const char* name, const char* family = nullptr) {
#ifdef __ANDROID__
    (void)name;
    (void)family;
    return "";
#else
    if (!FcInit()) return "";
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        FcChar8* matched = nullptr;
        const bool ofFamily = !family || (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
                                          matched && std::string(reinterpret_cast<const char*>(matched)) == family);
        if (ofFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Nothing else uses fontconfig: freeing its configuration now keeps the process clean
    // (and makes the next search read the configuration anew).
    FcFini();
    return file;
#endif
}

std::vector<std::string> BundledFonts() {
    const std::string folder = FileSystem::AssetPath("fonts");
    // The one the packages ship, by name: an Android package's assets cannot be listed.
    std::vector<std::string> found{folder + "/" + FontLibrary::kBundledFile};
    for (const std::string& file : FileSystem::ListFiles(folder))
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".ttf") == 0) found.push_back(file);
    return found;
}

// Candidates in order of precedence, each with where it came from for the log.
std::vector<std::pair<std::string, std::string>> Candidates() {
    std::vector<std::pair<std::string, std::string>> list;
    if (!OpenFonts().chosenPath.empty()) list.emplace_back(OpenFonts().chosenPath, "the font setting");
    else if (const char* env = std::getenv("LACQUERLY_FONT"); env && *env) list.emplace_back(env, "LACQUERLY_FONT");
    if (std::string match = FontconfigMatch(FontLibrary::kDisplayFont, FontLibrary::kDisplayFamily); !match.empty())
        list.emplace_back(match, "fontconfig");
    for (const std::string& file : BundledFonts()) list.emplace_back(file, "the bundled fonts");
    // Any font is better than none: labels stay readable, if not rounded.
    if (std::string plain = FontconfigMatch("DejaVu Sans"); !plain.empty()) list.emplace_back(plain, "the plain font");
    return list;
}

std::string SearchFont() {
    for (const auto& [path, origin] : Candidates()) {
        if (TTF_Font* probe = OpenAt(path, 12)) {
            TTF_CloseFont(probe);
            if (origin == "the plain font")
                Log::Warning(std::string("FontLibrary: the display font ") + FontLibrary::kDisplayFamily +
                             " is not installed (fonts-comfortaa) nor bundled; labels use " + path);
            return path;
        }
        // A missing bundled file is expected on the desktop; a named one is worth a line.
        if (origin != "the bundled fonts")
            Log::Warning("FontLibrary: cannot open " + path + " from " + origin + "; trying the next font");
    }
    Log::Warning("FontLibrary: no font found (set LACQUERLY_FONT or install fonts-comfortaa); text is not drawn");
    return "";
}

}  // namespace

std::string FontLibrary::FontPath() {
    if (!OpenFonts().fontPath) OpenFonts().fontPath = EnsureTtf() ? SearchFont() : "";
    return *OpenFonts().fontPath;
}

TTF_Font* FontLibrary::OpenFont(int pointSize) {
    auto it = OpenFonts().fonts.find(pointSize);
    if (it != OpenFonts().fonts.end()) return it->second;
    const std::string path = FontPath();
    TTF_Font* font = path.empty() ? nullptr : OpenAt(path, pointSize);
    if (!path.empty() && !font)
        Log::Warning("FontLibrary: cannot open " + path + " at " + std::to_string(pointSize) + " pt: " + TTF_GetError());
    OpenFonts().fonts[pointSize] = font;
    return font;
}

void FontLibrary::SetFontPath(std::string path) {
    CloseAll();
    OpenFonts().chosenPath = std::move(path);
}

void FontLibrary::CloseAll() {
    for (auto& [size, font] : OpenFonts().fonts)
        if (font) TTF_CloseFont(font);
    OpenFonts().fonts.clear();
    OpenFonts().fontPath.reset();
}

}  // namespace platform
