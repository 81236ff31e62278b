#include "design/DesignStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/Application.h"
#include "platform/BackgroundWork.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

namespace fs = std::filesystem;

// The album's designs as this run knows them, without listing the album at a keep: listed
// once by the worker after the tidy-up, then kept up to date by every keep and removal asked
// for on the main thread. Until `ready` only the worker touches `ids`, from then on only the
// main thread.
struct Census {
    std::atomic<bool> ready{false};
    std::set<std::string> ids;
};

struct RunState {
    bool tidied = false;
    std::set<std::string> idsGiven;  // this run's new designs, written or still to be
    std::shared_ptr<Census> census = std::make_shared<Census>();
};

RunState& Run() {
    static RunState state;
    return state;
}

bool IsDesignId(const std::string& id) {
    return !id.empty() && id.find('/') == std::string::npos && id != "." && id != "..";
}

std::string AlbumFolderOf(const std::string& id) { return DesignStore::AlbumPath() + "/" + id; }

// Folders left by a write or a removal that was cut off hold no design; every design loses
// the files its index no longer names. Runs on the worker, before any write of this run.
void TidyUp() {
    std::error_code ec;
    for (fs::directory_iterator it(DesignStore::AlbumPath(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue;
        const std::string folder = it->path().string();
        if (DesignFiles::HasIndex(folder)) DesignFiles::Tidy(folder);
        else fs::remove_all(folder, typeError);
    }
    const std::string inProgress = DesignStore::InProgressPath();
    if (fs::exists(inProgress, ec)) {
        if (DesignFiles::HasIndex(inProgress)) DesignFiles::Tidy(inProgress);
        else fs::remove_all(inProgress, ec);
    }
}

std::vector<AlbumEntry> ReadAlbum(bool withThumbnails);

void EnsureTidied() {
    if (Run().tidied) return;
    Run().tidied = true;
    platform::BackgroundWork::Post(TidyUp);
    platform::BackgroundWork::Post([census = Run().census] {
        for (AlbumEntry& entry : ReadAlbum(false)) census->ids.insert(std::move(entry.id));
        census->ready.store(true, std::memory_order_release);
    });
}

// The album's designs; waits for the worker's listing only when a keep comes before it ends.
std::set<std::string>& KnownDesigns() {
    EnsureTidied();
    if (!Run().census->ready.load(std::memory_order_acquire)) platform::BackgroundWork::Flush();
    return Run().census->ids;
}

// Reads the album's folders as they are on disk (the main thread flushes the writes first).
std::vector<AlbumEntry> ReadAlbum(bool withThumbnails) {
    std::vector<AlbumEntry> album;
    std::error_code ec;
    for (fs::directory_iterator it(DesignStore::AlbumPath(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string folder = it->path().string();
        if (!it->is_directory(typeError) || !DesignFiles::HasIndex(folder)) continue;
        // Only designs that would open are shown.
        auto index = DesignFiles::ReadIndex(folder, withThumbnails);
        if (index && DesignFiles::ReadDesign(folder, /*decodeCanvases=*/false))
            album.push_back({it->path().filename().string(), std::move(*index)});
    }
    return album;
}

// "7 Apr 2023, 09:05", the local time of `ms`.
std::string NameFor(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::strftime(text, sizeof text, "%b %Y, %H:%M", &local);
    return std::to_string(local.tm_mday) + " " + text;
}

std::string NewId(std::int64_t now) {
    const std::string stem = std::string("d").append(std::to_string(now));
    std::string id = stem;
    for (int n = 2; Run().idsGiven.count(id) || fs::exists(AlbumFolderOf(id)); ++n) id = stem + "-" + std::to_string(n);
    Run().idsGiven.insert(id);
    return id;
}

// `over`: the design is kept over one of the album, whose creation time and name it keeps
// (read on the worker, after every write before it).
void PostWrite(std::string folder, PreparedDesign prepared, platform::TexturePtr picture, bool over = false) {
    platform::BackgroundWork::Post([folder = std::move(folder), prepared = std::move(prepared), picture, over]() mutable {
        if (over)
            if (auto earlier = DesignFiles::ReadIndex(folder, false)) {
                prepared.index.created = earlier->created;
                prepared.index.name = earlier->name;
            }
        if (prepared.index.name.empty()) prepared.index.name = NameFor(prepared.index.created);
        if (picture) prepared.index.thumbnail = DesignStore::MakeThumbnail(*picture);
        DesignFiles::Write(folder, prepared);
    });
}

// The mean of a block of source pixels, channel by channel.
void AveragePixel(const platform::Texture2D& from, int x0, int y0, int x1, int y1, std::uint8_t* out) {
    const int bpp = from.BytesPerPixel();
    const std::uint8_t* data = from.RawData().data();
    unsigned sum[3] = {0, 0, 0};
    const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = data + (static_cast<std::size_t>(y) * from.width() + x) * bpp;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(count ? sum[c] / count : 0);
}

}  // namespace

// --- Plumbing ----------------------------------------------------------------------------------

std::string DesignStore::AlbumPath() { return platform::Application::persistentDataPath() + "/" + kAlbumFolder; }
std::string DesignStore::InProgressPath() {
    return platform::Application::persistentDataPath() + "/" + kInProgressFolder;
}

std::int64_t DesignStore::Now() {
    if (clock) return clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void DesignStore::Flush() { platform::BackgroundWork::Flush(); }

void DesignStore::ResetForTests() {
    Flush();
    Run() = {};
}

platform::TexturePtr DesignStore::MakeThumbnail(const platform::Texture2D& picture) {
    // The largest 3:4 part of the middle of the picture.
    const int w = picture.width(), h = picture.height();
    const int cropW = std::min(w, h * kThumbnailWidth / kThumbnailHeight);
    const int cropH = std::min(h, cropW * kThumbnailHeight / kThumbnailWidth);
    const int left = (w - cropW) / 2, bottom = (h - cropH) / 2;
    auto thumbnail =
        std::make_shared<platform::Texture2D>(kThumbnailWidth, kThumbnailHeight, platform::TextureFormat::RGB24);
    if (cropW <= 0 || cropH <= 0) return thumbnail;
    std::uint8_t* out = thumbnail->RawData().data();
    for (int ty = 0; ty < kThumbnailHeight; ++ty)
        for (int tx = 0; tx < kThumbnailWidth; ++tx) {
            const int x0 = left + tx * cropW / kThumbnailWidth, x1 = left + (tx + 1) * cropW / kThumbnailWidth;
            const int y0 = bottom + ty * cropH / kThumbnailHeight, y1 = bottom + (ty + 1) * cropH / kThumbnailHeight;
            AveragePixel(picture, x0, y0, std::max(x1, x0 + 1), std::max(y1, y0 + 1),
                         out + (static_cast<std::size_t>(ty) * kThumbnailWidth + tx) * 3);
        }
    thumbnail->name = "DesignThumbnail";
    return thumbnail;
}

// --- The album ---------------------------------------------------------------------------------

std::vector<AlbumEntry> DesignStore::List(bool withThumbnails) {
    EnsureTidied();
    Flush();
    std::vector<AlbumEntry> album = ReadAlbum(withThumbnails);
    std::sort(album.begin(), album.end(), [](const AlbumEntry& a, const AlbumEntry& b) {
        if (a.index.changed != b.index.changed) return a.index.changed > b.index.changed;
        return a.id > b.id;
    });
    return album;
}

int DesignStore::Count() { return static_cast<int>(KnownDesigns().size()); }

bool DesignStore::Exists(const std::string& id) {
    if (!IsDesignId(id)) return false;
    EnsureTidied();
    Flush();
    return DesignFiles::HasIndex(AlbumFolderOf(id));
}

std::optional<StoredDesign> DesignStore::Open(const std::string& id) {
    if (!Exists(id)) {
        platform::Log::Warning("DesignStore: there is no kept design \"" + id + "\"");
        return std::nullopt;
    }
    return DesignFiles::ReadDesign(AlbumFolderOf(id));
}

// Decided without waiting for the worker or reading the album: a keep happens in the frame
// of the player's yes.
std::string DesignStore::Keep(const StoredDesign& design, const platform::TexturePtr& picture, const std::string& id) {
    const std::int64_t now = Now();
    std::set<std::string>& album = KnownDesigns();
    const bool over = IsDesignId(id) && album.count(id) > 0;
    if (!over && static_cast<int>(album.size()) >= kMostDesigns) {
        platform::Log::Info("DesignStore: the album is full; the design is not kept");
        return "";
    }
    const std::string keptAs = over ? id : NewId(now);
    album.insert(keptAs);
    DesignIndex index;
    index.created = index.changed = now;
    PostWrite(AlbumFolderOf(keptAs), DesignFiles::Prepare(index, design), picture, over);
    platform::Log::Info("DesignStore: kept design " + keptAs);
    return keptAs;
}

std::string DesignStore::ReplaceOldest(const StoredDesign& design, const platform::TexturePtr& picture) {
    const std::vector<AlbumEntry> album = List(false);
    if (!album.empty() && static_cast<int>(album.size()) >= kMostDesigns) Delete(album.back().id);
    Flush();
    return Keep(design, picture);
}

void DesignStore::Delete(const std::string& id) {
    if (!IsDesignId(id)) return;
    EnsureTidied();
    platform::Log::Info("DesignStore: deleted design " + id);
    KnownDesigns().erase(id);
    platform::BackgroundWork::Post([folder = AlbumFolderOf(id)] { DesignFiles::Remove(folder); });
}

// --- The design in progress --------------------------------------------------------------------

void DesignStore::SaveInProgress(const StoredDesign& design, const std::string& openedFrom, bool kept) {
    EnsureTidied();
    DesignIndex index;
    index.name = "in progress";
    index.created = index.changed = Now();
    index.openedFrom = openedFrom;
    index.kept = kept;
    PostWrite(InProgressPath(), DesignFiles::Prepare(index, design), nullptr);
}

std::optional<DesignIndex> DesignStore::InProgressIndex() {
    EnsureTidied();
    Flush();
    if (!DesignFiles::HasIndex(InProgressPath())) return std::nullopt;
    return DesignFiles::ReadIndex(InProgressPath(), false);
}

std::optional<StoredDesign> DesignStore::OpenInProgress() {
    EnsureTidied();
    Flush();
    if (!DesignFiles::HasIndex(InProgressPath())) return std::nullopt;
    return DesignFiles::ReadDesign(InProgressPath());
}

void DesignStore::ClearInProgress() {
    EnsureTidied();
    platform::BackgroundWork::Post([] { DesignFiles::Remove(DesignStore::InProgressPath()); });
}

}  // namespace lacquerly
