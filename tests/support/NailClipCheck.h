#pragma once
// Whether a decoration's picture stays on its nail, as the player sees it: two drawn frames,
// one with the decoration shown and one without, compared pixel by pixel. A pixel that
// differs counts as on the nail when the nail's mask has some alpha within `margin` pixels
// of it (the masked copy is resampled when drawn, so its rim may spread a pixel or so), and
// as off the nail otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "design/GlobalVariables.h"
#include "design/NailDecorationData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mask.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {

struct NailClipCount {
    int onNail = 0;
    int offNail = 0;
    int firstOffX = -1, firstOffY = -1;  // the first pixel off the nail that changed
};

inline NailClipCount DifferencesOnAndOffTheNail(const platform::Texture2D& with, const platform::Texture2D& without,
                                                const platform::Mask& nail, int margin = 2) {
    NailClipCount count;
    const platform::CameraView view = platform::Camera::MainView();
    auto nailNear = [&](int x, int y) {
        for (int dy = -margin; dy <= margin; ++dy)
            for (int dx = -margin; dx <= margin; ++dx) {
                const glm::vec3 world = view.ScreenToWorldPoint({float(x + dx) + 0.5f, float(y + dy) + 0.5f, 0.0f});
                if (nail.AlphaAt(world) > 0.0f) return true;
            }
        return false;
    };
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const platform::Color32 a = with.GetPixel(x, y), b = without.GetPixel(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
            if (nailNear(x, y)) {
                ++count.onNail;
            } else {
                if (count.offNail++ == 0) count.firstOffX = x, count.firstOffY = y;
            }
        }
    return count;
}

// A plain opaque picture, so that every pixel of the decoration shows.
inline platform::SpritePtr SolidPicture(platform::Color32 colour, int side = 32) {
    auto texture = std::make_shared<platform::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture->SetPixel(x, y, colour);
    texture->Apply();
    return platform::Sprite::Create(texture);
}

// The first point on the way from `from` (world) that lies off the mask.
inline glm::vec3 OutlineToward(const platform::Mask& mask, glm::vec3 from, glm::vec2 way) {
    glm::vec3 at = from;
    for (int i = 0; i < 4000 && mask.AlphaAt(at) > 0.0f; ++i) at += glm::vec3(way * 0.5f, 0.0f);
    return at;
}

// Gives every finger of the design one plain decoration at its nail's centre (the hand and
// the showcase make a replica of it on each nail).
inline void GiveEveryNailOneDecoration(platform::Color32 colour) {
    for (auto& list : GlobalVariables::nailDecoDataPerFinger) {
        list = std::make_shared<NailDecorationList>();
        NailDecorationData record;
        record.decoSprite = SolidPicture(colour);
        record.decoSizeDelta = {130.0f, 130.0f};
        list->push_back(record);
    }
}

// In the open hand or showcase scene: each nail's replica, centred on its nail's outline in
// each of a few ways, against the same frame without it.
struct ReplicaClip {
    int finger = 0;
    glm::vec2 way{0.0f};
    NailClipCount count;
};
inline std::vector<ReplicaClip> ReplicasOverTheirNailsOutlines() {
    std::vector<ReplicaClip> results;
    for (int f = 0; f < GlobalVariables::kFingerCount; ++f) {
        platform::GameObject* nail = platform::GameObject::Find("Canvas/Hand/Nails/Nail" + std::to_string(f));
        platform::GameObject* holder =
            platform::GameObject::Find("Canvas/NailDecorations/DecosHolder" + std::to_string(f));
        const platform::Mask* mask = nail ? nail->GetComponent<platform::Mask>() : nullptr;
        if (!mask || !holder || holder->childCount() != 1) {
            ADD_FAILURE() << "finger " << f << ": no nail mask, no decoration holder or not one replica on it";
            continue;
        }
        platform::GameObject* replica = holder->GetChild(0);
        for (glm::vec2 way : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-0.6f, -0.8f)}) {
            replica->SetActive(true);
            replica->transform().SetPosition(OutlineToward(*mask, holder->transform().position(), way));
            platform::Engine::RunFrames(1);
            const platform::TexturePtr with = platform::Engine::CaptureFrame();
            replica->SetActive(false);
            const platform::TexturePtr without = platform::Engine::CaptureFrame();
            if (!with || !without) {
                ADD_FAILURE() << "no frame captured";
                return results;
            }
            results.push_back({f, way, DifferencesOnAndOffTheNail(*with, *without, *mask)});
        }
        replica->SetActive(true);
    }
    return results;
}

// In the open hand or showcase scene: every replica centred on its nail's outline changes
// some pixels on its nail and none off it.
inline void ExpectEveryReplicaOnlyOnItsNail() {
    const std::vector<ReplicaClip> results = ReplicasOverTheirNailsOutlines();
    EXPECT_EQ(results.size(), 15u);
    for (const ReplicaClip& r : results) {
        EXPECT_EQ(r.count.offNail, 0) << "finger " << r.finger << ", way (" << r.way.x << ", " << r.way.y
                                      << "): off the nail at (" << r.count.firstOffX << ", " << r.count.firstOffY << ")";
        EXPECT_GT(r.count.onNail, 20) << "finger " << r.finger << ", way (" << r.way.x << ", " << r.way.y
                                      << "): it shows on the nail";
    }
}

}  // namespace lacquerly::testing
