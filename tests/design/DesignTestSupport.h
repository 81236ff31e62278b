#pragma once
// Fixtures for the stored-design tests: a data folder of its own per case, a clock the case
// moves, and a fully dressed design made of real catalogue pictures.
#include <gtest/gtest.h>
#include "support/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "design/GlobalVariables.h"
#include "design/StoredDesign.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace lacquerly::designtest {

struct TempFolder : ::testsupport::TempFolder {
    TempFolder() : ::testsupport::TempFolder("design") {}
};

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::ClearCapture();
        platform::Application::SetDataDirOverride(temp.path());
        NewRun();
        DesignStore::clock = [this] { return now; };
    }
    void TearDown() override {
        DesignStore::Flush();
        DesignStore::clock = {};
        NewRun();
        platform::Application::SetDataDirOverride("");
        platform::Log::SetEcho(true);
    }
    // What a relaunch looks like to the design code: the store and the design start over,
    // the files stay.
    static void NewRun() {
        DesignStore::ResetForTests();
        DesignInProgress::ResetForNewRun();
        GlobalVariables::ResetToLaunchState();
    }

    static platform::SpritePtr Item(const std::string& group, int index) {
        ContentDataAssetPtr g = ContentDataAsset::Load(group);
        EXPECT_TRUE(g && index < static_cast<int>(g->content.size())) << group << " " << index;
        return g ? g->content.at(static_cast<std::size_t>(index)) : nullptr;
    }

    // A canvas of varied pixels, transparent ones with colour under them included (a writer
    // that dropped the colour of clear pixels would show).
    static platform::TexturePtr Canvas(std::uint32_t seed,
                                       platform::TextureFormat format = platform::TextureFormat::RGBA32) {
        auto canvas = std::make_shared<platform::Texture2D>(300, 400, format);
        std::uint32_t x = seed * 2654435761u + 1;
        for (std::uint8_t& byte : canvas->RawData()) {
            x = x * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(x >> 24);
        }
        if (format == platform::TextureFormat::RGBA32)
            for (std::size_t p = 3; p < canvas->RawData().size(); p += 4 * 7) canvas->RawData()[p] = 0;
        canvas->Apply();
        return canvas;
    }

    static NailDecorationData Decoration(const platform::SpritePtr& sprite, float k) {
        NailDecorationData d;
        d.decoSprite = sprite;
        d.decoPosition = {12.5f * k, -33.125f + k, 0.1f * k};
        d.decoRotation = glm::normalize(glm::quat(0.9f, 0.1f * k, -0.2f, 0.3f / k));
        d.decoSizeDelta = {80.0f / 3.0f * k, 61.7f};
        return d;
    }

    static HandTattooData Tattoo(const platform::SpritePtr& sprite, float k) {
        HandTattooData t;
        t.tattooSprite = sprite;
        t.tattooPosition = {-210.75f * k, 400.0f / 7.0f, 0.0f};
        t.tattooRotation = glm::normalize(glm::quat(0.5f, 0.0f, 0.0f, 0.8f * k));
        t.tattooSizeDelta = {100.0f + k, 1.0f / 3.0f};
        return t;
    }

    // Skin 2, shape 5; nails 0 and 2 painted, nail 3 in copy mode sharing nail 0's canvas
    // and list, nail 4 an RGB canvas with no list at all, nail 1 bare with an empty list;
    // rings on 1 and 4, a bracelet, three tattoos.
    static StoredDesign FullyDressed() {
        StoredDesign d;
        d.skin = 2;
        d.nailShape = 5;
        d.nails[0] = Canvas(1);
        d.nails[2] = Canvas(2);
        d.nails[3] = d.nails[0];
        d.nails[4] = Canvas(3, platform::TextureFormat::RGB24);
        d.decorations[0] = std::make_shared<NailDecorationList>(NailDecorationList{
            Decoration(Item("decals", 3), 1), Decoration(Item("rhinestones", 0), 2), Decoration(Item("decals", 13), 3)});
        d.decorations[1] = std::make_shared<NailDecorationList>();
        d.decorations[2] =
            std::make_shared<NailDecorationList>(NailDecorationList{Decoration(Item("rhinestones", 11), 4)});
        d.decorations[3] = d.decorations[0];
        d.finishes[0] = {true, false};
        d.finishes[2] = {false, true};
        d.finishes[3] = d.finishes[0];
        d.finishes[4] = {true, true};
        d.rings[1] = Item("rings", 2);
        d.rings[4] = Item("rings", 9);
        d.bracelet = Item("Bracelets", 7);
        d.tattoos = {Tattoo(Item("tattoos", 0), 1), Tattoo(Item("tattoos", 14), 2), Tattoo(Item("tattoos", 0), 3)};
        return d;
    }

    // A design worth keeping that costs nothing to write: a ring, no canvas.
    static StoredDesign Small(int ring) {
        StoredDesign d;
        d.rings[0] = Item("rings", ring % 10);
        return d;
    }

    TempFolder temp;
    std::int64_t now = 1'700'000'000'000;
};

}  // namespace lacquerly::designtest
