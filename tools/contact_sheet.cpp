// contact_sheet: renders every picture of the asset folder into one labelled sheet.
//
//   contact_sheet <assets-folder> [out.png] [--filter TEXT] [--cell PIXELS]   (--help tells more)
//
// Every SVG is loaded exactly as the game loads it: SDL2_image, at the size written in
// the SVG itself. Pictures are shown downscaled into cells on a checkerboard so that
// transparency shows; the polish colours are shown as the tinted swatch the colour
// buttons use, and each hand is shown once more dressed through assets/hands/layout.json
// (nails under a shape mask, rings, bracelet) so that a wrong layout number is seen.
// Any picture that fails to load, a manifest entry that names a missing file, a nail
// shape the paint engine cannot use or a skin mask that disagrees with the layout is
// logged and makes the program exit with status 1.
//
// Free of game headers but the command line that every program shares: it loads pictures
// with nothing but SDL2 and nlohmann-json.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "platform/OptionParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Lets unique_ptr release surfaces through SDL_FreeSurface. Every Surface has one owner, and the
// raw SDL_Surface pointers passed around below are only borrowed.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One picture of the sheet with its caption. composeSheet breaks the label at its last space into
// two lines, so "hand_0 dressed" shows "hand_0" above "dressed".
struct Cell {
    std::string label;
    Surface picture;  // RGBA32, never null
};

// A titled block of cells. It may hold no cells: composeSheet then draws the title and gives it no
// rows.
struct Section {
    std::string title;
    std::vector<Cell> cells;
};

// Counts the calls of fail(). Any value above zero turns the exit status into 1, though the sheet
// is still drawn.
int g_failures = 0;

// Logs a problem and lets the run go on, so that one run reports as many as it can instead of
// stopping at the first.
void fail(const std::string& what) {
    std::fprintf(stderr, "contact_sheet: %s\n", what.c_str());
    ++g_failures;
}

// The game's way: SDL2_image decides by content and rasterises SVG at its own size.
Surface loadPicture(const fs::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    // The 1 hands the stream over to SDL_image, which closes it whether or not the picture loads,
    // so no path here closes rw.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return nullptr;
    // pixelAt() and all the drawing below count on four bytes per pixel in the order R, G, B, A,
    // whatever format the decoder chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(rgba);
}

Surface newSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Rows are stepped by pitch, not by w * 4, because SDL may pad them. Nothing is checked: the
// caller keeps x and y inside an RGBA32 surface.
Uint8* pixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }

bool fullyTransparent(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (pixelAt(s, x, y)[3] != 0) return false;
    return true;
}

// "Source over" of one straight-alpha colour onto a pixel.
void blendPixel(Uint8* d, float r, float g, float b, float a) {
    // Besides saving work, this keeps oa above zero, and mix() divides by oa.
    if (a <= 0.f) return;
    float da = d[3] / 255.f;
    float oa = a + da * (1.f - a);
    // The weighted colours are divided by the resulting alpha to get back to straight alpha. Black
    // at a = 0.5 over opaque white gives oa = 1 and (0 + 1 * 1 * 0.5) / 1 = 0.5, stored as 128.
    auto mix = [&](float s, Uint8 dc) { return (s * a + dc / 255.f * da * (1.f - a)) / oa; };
    d[0] = Uint8(std::lround(255.f * mix(r, d[0])));
    d[1] = Uint8(std::lround(255.f * mix(g, d[1])));
    d[2] = Uint8(std::lround(255.f * mix(b, d[2])));
    d[3] = Uint8(std::lround(255.f * oa));
}

// Area-average downscale (premultiplied), so thin lines survive a large reduction.
Surface downscale(SDL_Surface* src, int w, int h) {
    Surface out = newSurface(w, h);
    double sx = double(src->w) / w, sy = double(src->h) / h;
    for (int y = 0; y < h; ++y) {
        // Each target row covers the source rows from y0 up to y1, and y1 is the next row's y0, so
        // a reduction neither skips nor repeats a row. From 5 rows to 2, sy is 2.5 and the spans
        // are 0-1 and 2-4. The max keeps at least one row in a span.
        int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < std::min(y1, src->h); ++yy)
                for (int xx = x0; xx < std::min(x1, src->w); ++xx, ++n) {
                    Uint8* p = pixelAt(src, xx, yy);
                    double a = p[3] / 255.0;
                    // Colour is weighted by alpha so that the hidden colour of transparent pixels
                    // does not bleed into the edges.
                    acc[0] += p[0] * a, acc[1] += p[1] * a, acc[2] += p[2] * a, acc[3] += a;
                }
            Uint8* d = pixelAt(out.get(), x, y);
            if (n == 0 || acc[3] <= 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Colour is divided by the summed alpha, but alpha by the number of pixels. One opaque
            // red pixel averaged with one transparent pixel stays pure red (255) at alpha 127.
            for (int c = 0; c < 3; ++c) d[c] = Uint8(std::clamp(acc[c] / acc[3], 0.0, 255.0));
            d[3] = Uint8(std::clamp(255.0 * acc[3] / n, 0.0, 255.0));
        }
    }
    return out;
}

// Bilinear sample, straight alpha; outside the picture is transparent.
void sample(SDL_Surface* s, float x, float y, float out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    // Pixel centres lie at half coordinates, so x = 0.5 gives fx = 0 and reads column 0 alone,
    // without mixing in column 1.
    float fx = x - 0.5f, fy = y - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int px = x0 + i, py = y0 + j;
            // A neighbour outside the picture adds nothing, and its weight is not shared among the
            // others, so borders fade out. At x = 0 half the weight falls on column -1, and an
            // opaque edge comes out with alpha 0.5 and its colour unchanged.
            if (px < 0 || py < 0 || px >= s->w || py >= s->h) continue;
            float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            Uint8* p = pixelAt(s, px, py);
            float a = p[3] / 255.f * wgt;
            acc[0] += p[0] / 255.f * a, acc[1] += p[1] / 255.f * a, acc[2] += p[2] / 255.f * a;
            acc[3] += a;
        }
    if (acc[3] <= 0) return;
    out[0] = acc[0] / acc[3], out[1] = acc[1] / acc[3], out[2] = acc[2] / acc[3], out[3] = acc[3];
}

// Draws src into dst as a w x h rectangle centred on (cx, cy), turned counter-clockwise
// by deg degrees (SVG coordinates, y down) — the way layout.json places nails and rings.
void drawPlaced(SDL_Surface* dst, SDL_Surface* src, float cx, float cy, float w, float h, float deg) {
    float t = deg * float(M_PI) / 180.f, c = std::cos(t), s = std::sin(t);
    // Half the diagonal reaches the corners at any angle, so the square of side 2r around the
    // centre holds the whole turned rectangle. The extra 2 covers the rounding of the loop bounds.
    float r = 0.5f * std::sqrt(w * w + h * h) + 2;
    for (int y = std::max(0, int(cy - r)); y < std::min(dst->h, int(cy + r)); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(dst->w, int(cx + r)); ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Working back from each target pixel to the source leaves no holes in a turned
            // picture. With deg = 90, c is 0 and s is 1, so a pixel 10 above the centre (dy = -10)
            // gets u = 10: the picture's right side points up, which is a counter-clockwise turn.
            float u = dx * c - dy * s, v = dx * s + dy * c;  // undo the on-screen turn
            if (std::fabs(u) > w / 2 || std::fabs(v) > h / 2) continue;
            float px[4];
            // Maps the offset from the centre to source pixels, which also does the scaling. For w
            // = 40 and a source 80 wide, u = 10 reads at (0.25 + 0.5) * 80 = 60.
            sample(src, (u / w + 0.5f) * src->w, (v / h + 0.5f) * src->h, px);
            blendPixel(pixelAt(dst, x, y), px[0], px[1], px[2], px[3]);
        }
}

// Blends src at its own size with its top left corner at (ox, oy). Offsets may be negative or run
// past dst: pixels that fall outside are skipped. Both surfaces must be RGBA32.
void drawOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= dst->w || dy >= dst->h) continue;
            Uint8* p = pixelAt(src, x, y);
            blendPixel(pixelAt(dst, dx, dy), p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
        }
}

// Gives the caller a picture of its own to paint on or keep, since those from Loader are shared.
// It also turns other formats into RGBA32, which drawText needs for rendered text.
Surface copyOf(SDL_Surface* s) { return Surface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)); }

// A nail as the hand scene shows it: the nail texture where the shape mask is opaque.
Surface maskedNail(SDL_Surface* nail, SDL_Surface* shape) {
    Surface out = copyOf(nail);
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            Uint8* p = pixelAt(out.get(), x, y);
            float m = 0;
            // The two pictures are lined up at the top left without scaling. Nail pixels beyond
            // the mask keep m = 0 and vanish.
            if (x < shape->w && y < shape->h) m = pixelAt(shape, x, y)[3] / 255.f;
            p[3] = Uint8(p[3] * m);
        }
    return out;
}

// Multiplies the picture by a colour, as a tinted UI image does.
Surface tinted(SDL_Surface* s, const json& rgba) {
    Surface out = copyOf(s);
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            Uint8* p = pixelAt(out.get(), x, y);
            // Alpha is multiplied as well, so a translucent colour gives a translucent swatch. The
            // colour needs four whole numbers from 0 to 255, and at() throws if there are fewer. A
            // channel of 200 tinted by 128 becomes 200 * 128 / 255 = 100.
            for (int c = 0; c < 4; ++c) p[c] = Uint8(p[c] * rgba.at(c).get<int>() / 255);
        }
    return out;
}

// Loads and keeps the pictures of one asset folder. The pointers get() returns belong to the
// cache, which drops nothing, so they hold as long as the Loader does. Callers copy a picture
// before changing it, because later calls return the same surface.
class Loader {
public:
    explicit Loader(fs::path root) : root_(std::move(root)) {}

    // Loads (once) a picture by its path relative to the asset folder; logs a failure.
    SDL_Surface* get(const std::string& rel) {
        auto it = cache_.find(rel);
        if (it != cache_.end()) return it->second.get();
        Surface s = loadPicture(root_ / rel);
        if (!s) {
            fail("failed to load " + rel + ": " + IMG_GetError());
            // The failure is remembered too, so a picture asked for by several checks is logged
            // and counted once.
            cache_[rel] = nullptr;
            return nullptr;
        }
        // An empty picture counts as a problem but is still returned, so it appears on the sheet.
        if (fullyTransparent(s.get())) fail("picture is fully transparent: " + rel);
        return (cache_[rel] = std::move(s)).get();
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    std::map<std::string, Surface> cache_;
};

// Makes one section per folder that holds a matching SVG. The map orders the folders by name. A
// picture that fails to load is left out, but its folder keeps its section.
std::vector<Section> sectionsFromFolders(Loader& loader, const std::string& filter) {
    std::map<std::string, std::vector<std::string>> byFolder;
    for (auto& e : fs::recursive_directory_iterator(loader.root())) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        std::string rel = fs::relative(e.path(), loader.root()).generic_string();
        // The filter is compared with the whole relative path, file name included, and upper and
        // lower case differ.
        if (!filter.empty() && rel.find(filter) == std::string::npos) continue;
        byFolder[fs::path(rel).parent_path().generic_string()].push_back(rel);
    }
    std::vector<Section> sections;
    for (auto& [folder, files] : byFolder) {
        // Directory iteration has no fixed order; sorting keeps the sheet the same from one run to
        // the next.
        std::sort(files.begin(), files.end());
        Section sec{folder.empty() ? "." : folder, {}};
        for (auto& rel : files) {
            SDL_Surface* s = loader.get(rel);
            if (!s) continue;
            char size[32];
            // The leading space is where composeSheet splits the label, which puts the size on a
            // line of its own.
            std::snprintf(size, sizeof size, " %dx%d", s->w, s->h);
            sec.cells.push_back({fs::path(rel).stem().string() + size, copyOf(s)});
        }
        sections.push_back(std::move(sec));
    }
    return sections;
}

// Returns null JSON after logging when the file is missing or malformed. checkCatalogue and
// colourSection recognise that by is_object() and stop.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        fail("missing " + file.generic_string());
        return json();
    }
    try {
        return json::parse(in);
    } catch (const std::exception& e) {
        fail("bad JSON in " + file.generic_string() + ": " + e.what());
        return json();
    }
}

// Every manifest entry must name a picture that loads.
void checkCatalogue(Loader& loader) {
    json cat = readJson(loader.root() / "catalogue" / "catalogue.json");
    if (!cat.is_object()) return;
    for (auto& g : cat.value("groups", json::array())) {
        // The results are ignored on purpose: get() does the logging, and the loaded pictures stay
        // cached for the sections.
        if (g.contains("title")) loader.get(g["title"].get<std::string>());
        for (auto& item : g.value("items", json::array())) loader.get(item.get<std::string>());
    }
}

// The paint engine relies on these: every nail shape has the bare nail's size, is opaque
// at (50, 50) from the bottom-left and at the centre, and is one flat colour inside.
void checkNailShapes(Loader& loader, const json& cat) {
    SDL_Surface* bare = loader.get("nails/bare_nail.svg");
    for (auto& g : cat.value("groups", json::array())) {
        if (g.value("name", "") != "nailshapes") continue;
        for (auto& item : g.value("items", json::array())) {
            std::string rel = item.get<std::string>();
            SDL_Surface* s = loader.get(rel);
            if (!s || !bare) continue;
            if (s->w != bare->w || s->h != bare->h) {
                fail(rel + ": not the bare nail's size");
                continue;
            }
            // Surface rows run from the top, so 50 up from the bottom is h - 1 - 50: row 249 in a
            // picture 300 high.
            Uint8* seed = pixelAt(s, 50, s->h - 1 - 50);
            Uint8* centre = pixelAt(s, s->w / 2, s->h / 2);
            if (seed[3] != 255 || centre[3] != 255) fail(rel + ": (50, 50) or the centre is not inside the nail");
            else if (std::memcmp(seed, centre, 4) != 0) fail(rel + ": the inside is not one flat colour");
        }
    }
}

// The skin mask must be off the skin over every nail and on it where the rings sit.
void checkSkinMasks(Loader& loader, const json& layout) {
    if (!layout.is_object()) return;
    for (int n = 0; n < layout.value("skins", 4); ++n) {
        std::string rel = "hands/hand_" + std::to_string(n) + "_skin.svg";
        SDL_Surface* m = loader.get(rel);
        if (!m) continue;
        // Reads the mask at an item's x and y, the same point drawPlaced takes as the centre.
        // Clamping moves a point outside the mask to its nearest edge pixel.
        auto alphaAt = [&](const json& p) {
            int x = std::clamp(int(p["x"].get<float>()), 0, m->w - 1);
            int y = std::clamp(int(p["y"].get<float>()), 0, m->h - 1);
            return pixelAt(m, x, y)[3];
        };
        for (auto& nail : layout["hand"]["nails"])
            if (alphaAt(nail) > 127) fail(rel + ": skin mask covers nail " + nail["finger"].dump());
        for (auto& ring : layout["hand"]["rings"])
            if (alphaAt(ring) <= 127) fail(rel + ": no skin under ring " + ring["finger"].dump());
    }
}

// Builds one swatch per colour of colors.json. Without the list or the swatch picture the section
// stays empty; without the gloss the swatches are drawn plain.
Section colourSection(Loader& loader) {
    Section sec{"colors (swatch tinted by each colour)", {}};
    json colours = readJson(loader.root() / "colors" / "colors.json");
    if (!colours.is_object()) return sec;
    SDL_Surface* swatch = loader.get(colours.value("swatch", "colors/swatch.svg"));
    SDL_Surface* gloss = loader.get(colours.value("gloss", "colors/swatch_gloss.svg"));
    if (!swatch) return sec;
    for (auto& c : colours.value("colors", json::array())) {
        Surface s = tinted(swatch, c.at("rgba"));
        // The gloss goes on after the tint so that its highlights keep their own colour.
        if (gloss) drawOver(s.get(), gloss, 0, 0);
        sec.cells.push_back({c.value("name", "?"), std::move(s)});
    }
    return sec;
}

// Picks the i-th item of a catalogue group, or null.
SDL_Surface* groupItem(Loader& loader, const json& cat, const std::string& name, size_t i) {
    for (auto& g : cat.value("groups", json::array()))
        if (g.value("name", "") == name) {
            auto items = g.value("items", json::array());
            if (items.empty()) return nullptr;
            // The index wraps around, so a group with fewer items than asked for repeats them:
            // index 7 in a group of 5 gives item 2. The result is also null when that picture
            // failed to load.
            return loader.get(items[i % items.size()].get<std::string>());
        }
    return nullptr;
}

// Each hand dressed by layout.json: a different nail shape per skin, a ring per finger,
// a bracelet; and each finger close-up with its nail canvas placed.
Section layoutSection(Loader& loader) {
    Section sec{"layout check (hands dressed through layout.json)", {}};
    json layout = readJson(loader.root() / "hands" / "layout.json");
    json cat = readJson(loader.root() / "catalogue" / "catalogue.json");
    // These checks come before the early return below, so their findings are logged even when the
    // default nail cannot be loaded.
    checkNailShapes(loader, cat);
    checkSkinMasks(loader, layout);
    SDL_Surface* nail = loader.get("nails/default_nail.svg");
    if (!layout.is_object() || !cat.is_object() || !nail) return sec;
    int skins = layout.value("skins", 4);
    for (int n = 0; n < skins; ++n) {
        SDL_Surface* hand = loader.get("hands/hand_" + std::to_string(n) + ".svg");
        // Hands take the odd shapes and the finger close-ups further down the even ones. With four
        // skins that is 1, 3, 5, 7 and 0, 2, 4, 6, so a group of eight shapes is shown in full.
        SDL_Surface* shape = groupItem(loader, cat, "nailshapes", size_t(n) * 2 + 1);
        if (!hand || !shape) continue;
        Surface view = copyOf(hand);
        // Masked once at full size; drawPlaced then scales and turns the same nail for each
        // finger.
        Surface masked = maskedNail(nail, shape);
        auto& h = layout.at("hand");
        for (auto& f : h.at("nails"))
            drawPlaced(view.get(), masked.get(), f["x"], f["y"], f["width"], f["height"], f["rotation"]);
        size_t k = 0;
        for (auto& r : h.at("rings")) {
            // k counts the fingers. Hand 0 wears rings 0, 3, 6 and so on, hand 1 wears 1, 4, 7, so
            // neighbouring hands differ. k moves on even when a ring is missing.
            if (SDL_Surface* ring = groupItem(loader, cat, "rings", n + 3 * k++)) {
                float w = r["width"];
                // The layout gives only a width for rings and bracelets; the height follows from
                // the picture's proportions. A 60 x 30 ring at width 40 is drawn 20 high.
                drawPlaced(view.get(), ring, r["x"], r["y"], w, w * ring->h / ring->w, r["rotation"]);
            }
        }
        auto& wr = h.at("wrist");
        if (SDL_Surface* b = groupItem(loader, cat, "Bracelets", n)) {
            float w = wr["width"];
            drawPlaced(view.get(), b, wr["x"], wr["y"], w, w * b->h / b->w, wr["rotation"]);
        }
        sec.cells.push_back({"hand_" + std::to_string(n) + " dressed", std::move(view)});
    }
    for (int n = 0; n < skins; ++n) {
        SDL_Surface* finger = loader.get("hands/finger_" + std::to_string(n) + ".svg");
        SDL_Surface* shape = groupItem(loader, cat, "nailshapes", size_t(n) * 2);
        if (!finger || !shape) continue;
        Surface view = copyOf(finger);
        Surface masked = maskedNail(nail, shape);
        auto& c = layout.at("finger").at("canvas");
        drawPlaced(view.get(), masked.get(), c["x"], c["y"], c["width"], c["height"], c["rotation"]);
        sec.cells.push_back({"finger_" + std::to_string(n) + " with nail", std::move(view)});
    }
    return sec;
}

// Paints an opaque board of 12-pixel squares. The pattern starts from the rectangle's own corner,
// so all cells look alike. The rectangle must lie wholly inside s, as nothing is clipped here.
void fillChecker(SDL_Surface* s, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool dark = ((x - r.x) / 12 + (y - r.y) / 12) % 2;
            Uint8* p = pixelAt(s, x, y);
            p[0] = p[1] = p[2] = dark ? 214 : 236;
            p[3] = 255;
        }
}

// Draws one line of text centred in maxW, or starting at x when it is wider. A null font or empty
// text draws nothing, so callers need not check that the fonts opened.
void drawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y, int maxW, SDL_Color colour) {
    if (!font || text.empty()) return;
    Surface t(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
    if (!t) return;
    Surface rgba = copyOf(t.get());
    int ox = x + std::max(0, (maxW - rgba->w) / 2);
    SDL_Rect clip{x, y, maxW, rgba->h};
    SDL_SetClipRect(dst, &clip);
    drawOver(dst, rgba.get(), ox, y);
    SDL_SetClipRect(dst, nullptr);
}

// Asks fontconfig for the path of the font file. fc-match names the closest font when the wanted
// one is not installed. The format has no line break, so the output is used without trimming.
std::string fontFile(bool bold) {
    std::string cmd = std::string("fc-match -f '%{file}' 'DejaVu Sans") + (bold ? ":bold'" : "'");
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

Surface composeSheet(const std::vector<Section>& sections, int cell, int columns) {
    const int pad = 10, label = 34, header = 44;
    int width = columns * (cell + pad) + pad;
    int height = pad;
    // The height is added up before drawing, so it must follow the same steps as y in the loop
    // below. Rows are rounded up: 17 cells in 15 columns give (17 + 14) / 15 = 2, and no cells
    // give 0.
    for (auto& sec : sections)
        height += header + int((sec.cells.size() + columns - 1) / columns) * (cell + label + pad);
    Surface sheet = newSurface(width, height);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 250, 246, 250, 255));
    TTF_Font* font = TTF_OpenFont(fontFile(false).c_str(), 13);
    TTF_Font* bold = TTF_OpenFont(fontFile(true).c_str(), 22);
    if (!font || !bold) std::fprintf(stderr, "contact_sheet: no DejaVu Sans, labels left out\n");
    int y = pad;
    for (auto& sec : sections) {
        drawText(sheet.get(), bold, sec.title, pad, y + 8, width - 2 * pad, {120, 60, 110, 255});
        y += header;
        for (size_t i = 0; i < sec.cells.size(); ++i) {
            int col = int(i % columns), x = pad + col * (cell + pad);
            // A new row starts at each column 0 except the first, where y already stands below the
            // title. The last row is added after the loop, and only if the section has cells.
            if (i && col == 0) y += cell + label + pad;
            SDL_Surface* pic = sec.cells[i].picture.get();
            fillChecker(sheet.get(), {x, y, cell, cell});
            // The cap of 1 keeps small pictures at their own size. A 300 x 600 picture in a cell
            // of 150 gets k = 0.25 and becomes 75 x 150.
            double k = std::min(1.0, std::min(double(cell) / pic->w, double(cell) / pic->h));
            // A long thin picture could round down to nothing: 2000 x 4 at k = 0.075 would be 0
            // high, so each side is at least 1.
            int w = std::max(1, int(pic->w * k)), h = std::max(1, int(pic->h * k));
            Surface small = (w == pic->w && h == pic->h) ? copyOf(pic) : downscale(pic, w, h);
            drawOver(sheet.get(), small.get(), x + (cell - w) / 2, y + (cell - h) / 2);
            const std::string& text = sec.cells[i].label;
            // Without a space cut is npos: substr then takes the whole label, and the second line
            // is left out.
            size_t cut = text.rfind(' ');
            drawText(sheet.get(), font, text.substr(0, cut), x, y + cell + 2, cell, {50, 40, 60, 255});
            if (cut != std::string::npos)
                drawText(sheet.get(), font, text.substr(cut + 1), x, y + cell + 17, cell, {130, 120, 140, 255});
        }
        if (!sec.cells.empty()) y += cell + label + pad;
    }
    // The fonts have to be closed before main calls TTF_Quit.
    if (font) TTF_CloseFont(font);
    if (bold) TTF_CloseFont(bold);
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    platform::OptionParser parser("contact_sheet", "Renders every picture of the asset folder into one labelled sheet.");
    CLI::App& app = parser.app();
    std::string rootText, outText, filter;
    int cell = 150;
    app.add_option("assets", rootText, "the asset folder")->type_name("DIR")->required()->check(CLI::ExistingDirectory);
    app.add_option("out", outText, "the sheet to write")->type_name("PNG")->default_str("docs/assets.png beside DIR");
    app.add_option("--filter", filter, "only the folders whose path holds TEXT (and no layout checks)")
        ->type_name("TEXT")
        ->default_str("every folder");
    app.add_option("--cell", cell, "a picture's cell size, 32 to 4096")
        ->type_name("PIXELS")
        ->capture_default_str()
        ->check(CLI::Range(32, 4096));
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return *code;
    const fs::path root = rootText;
    const fs::path out = outText.empty() ? root.parent_path() / "docs" / "assets.png" : fs::path(outText);
    // No SDL subsystem is started, because surfaces live in plain memory and need no window or
    // display.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contact_sheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    {
        // The inner block frees the loader's cache, the sections and the sheet before the
        // libraries are shut down below.
        Loader loader(root);
        std::vector<Section> sections;
        // A filtered run shows only the matching folders and skips the catalogue, layout and
        // colour checks, so status 0 then says nothing about those.
        if (filter.empty()) {
            checkCatalogue(loader);
            sections.push_back(layoutSection(loader));
            sections.push_back(colourSection(loader));
        }
        for (auto& s : sectionsFromFolders(loader, filter)) sections.push_back(std::move(s));
        // Aims at a sheet about 2400 pixels wide. Cells of 150 give 2400 / 160 = 15 columns and a
        // width of 2410; for very large cells the minimum of 4 columns takes over and the sheet
        // grows wider.
        int columns = std::max(4, 2400 / (cell + 10));
        Surface sheet = composeSheet(sections, cell, columns);
        if (IMG_SavePNG(sheet.get(), out.string().c_str()) != 0) fail("cannot write " + out.string());
        else std::printf("contact_sheet: wrote %s (%dx%d)\n", out.string().c_str(), sheet->w, sheet->h);
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    if (g_failures) std::fprintf(stderr, "contact_sheet: %d problem(s)\n", g_failures);
    return g_failures ? 1 : 0;
}
