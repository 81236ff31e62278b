#pragma once
// Watches every button of the game's scenes while scripts play them: which were pressed (by a
// tap, a script's click or the back key), and whether each press showed what a player
// expects of a button.
//
//   ButtonWatch watch;
//   watch.RegisterScenes();          // the game's scenes, each with its buttons watched
//   ... play scripts ...
//   watch.Unpressed(exempt), watch.Problems()
//
// A button is known by "<scene>: <path>", e.g. "GameplayHand: Canvas/Hand/Nails/Nail2";
// buttons of a scene's templates (a decoration's delete control) by
// "<scene>: template <name>/<path below it>".
//
// For each press it records, after the button's own listeners have run:
// - its sound: one of the sound manager's effects started during the press (checked only
//   while sound is on; the effects are stopped again, so that the next press starts from
//   silence). A short effect may have ended by then on a busy machine, so starts are counted
//   (a template's copies are seen only after their listeners ran: still playing is their test);
// - its pressed look: a squash by scale (colours kept), or a colour tint with a pressed colour
//   of its own, on a graphic;
// - that a player could have pressed it, checked before its listeners run: the button's centre
//   lies on the screen and the topmost UI graphic there is the button or one of its children
//   (not checked for template buttons, whose copies the watch cannot see).
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hand_editor/TattooControll.h"
#include "nail_editor/FingerSceneManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "scenes/FinalSceneFile.h"
#include "scenes/GameplayFingerScene.h"
#include "scenes/GameplayHandScene.h"
#include "scenes/MainSceneFile.h"
#include "scenes/SceneList.h"
#include "shell/SoundManager.h"

namespace e2e {

class ButtonWatch {
public:
    struct Record {
        int presses = 0;
        int soundPresses = 0;   // presses while sound was on
        int silentPresses = 0;  // of those, presses that played nothing
        bool pressedLook = true;
        int effectStartsAtTouch = -1;          // the effects' starts before a live press's listeners
        std::vector<std::string> unreachable;  // why a press could not have been a player's
    };

    // scenes::RegisterAll, with the four scenes that have buttons watched as they are built.
    void RegisterScenes() {
        scenes::RegisterAll();
        Watch("MainScene", scenes::BuildMainScene);
        Watch("GameplayHand", scenes::BuildGameplayHandScene);
        Watch("GameplayFinger", scenes::BuildGameplayFingerScene);
        Watch("FinalScene", scenes::BuildFinalScene);
    }

    const std::set<std::string>& known() const { return known_; }
    const std::map<std::string, Record>& records() const { return records_; }

    // Known buttons never pressed, except those whose name starts with one of `exempt`.
    std::vector<std::string> Unpressed(const std::vector<std::string>& exempt) const {
        std::vector<std::string> missing;
        for (const std::string& key : known_)
            if (!records_.count(key) && !Matches(key, exempt)) missing.push_back(key);
        return missing;
    }

    // Everything a player would call unfinished, one line each; `quiet` names buttons that
    // are meant to have neither a sound nor a pressed look.
    std::vector<std::string> Problems(const std::vector<std::string>& quiet) const {
        std::vector<std::string> problems;
        for (const auto& [key, record] : records_) {
            for (const std::string& why : record.unreachable) problems.push_back(key + ": " + why);
            if (Matches(key, quiet)) continue;
            if (record.soundPresses == 0) problems.push_back(key + ": never pressed with sound on");
            else if (record.silentPresses == record.soundPresses)
                problems.push_back(key + ": no sound on any of its " + std::to_string(record.soundPresses) + " presses");
            if (!record.pressedLook) problems.push_back(key + ": no pressed look");
        }
        return problems;
    }

private:
    static bool Matches(const std::string& key, const std::vector<std::string>& prefixes) {
        for (const std::string& prefix : prefixes)
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }

    void Watch(const std::string& name, void (*build)(platform::Scene&)) {
        platform::SceneManager::Register(name, [this, name, build](platform::Scene& scene) {
            build(scene);
            for (auto& root : scene.roots()) WatchTree(name + ": ", *root, /*live=*/true);
            WatchTemplates(name, scene);
        });
    }

    // The templates the scenes copy buttons from, reached through the components that own them.
    void WatchTemplates(const std::string& scene, platform::Scene& built) {
        if (platform::GameObject* nail = built.FindRoot("FingerSceneManager"))
            if (auto* manager = nail->GetComponent<lacquerly::FingerSceneManager>(); manager && manager->decoTemplate)
                WatchTree(scene + ": template " + manager->decoTemplate->name + "/", *manager->decoTemplate, false);
        platform::GameObject* canvas = built.FindRoot("Canvas");
        if (platform::GameObject* layer = canvas ? canvas->FindChild("TattooControll") : nullptr)
            if (auto* tattoos = layer->GetComponent<lacquerly::TattooControll>(); tattoos && tattoos->tattooTemplate)
                WatchTree(scene + ": template " + tattoos->tattooTemplate->name + "/", *tattoos->tattooTemplate, false);
    }

    // A live button's listeners are wrapped, so that the watch sees the button as the player
    // touched it (before the press moves or hides anything) and hears what the press played.
    // A template's are only added to: its copies remap the listeners aimed at components.
    void WatchTree(const std::string& prefix, platform::GameObject& object, bool live) {
        if (auto* button = object.GetComponent<platform::Button>()) {
            const std::string key = prefix + Relative(object, live);
            known_.insert(key);
            const platform::Ref<platform::Button> watched(button);
            if (live) {
                auto own = std::make_shared<platform::ClickEvent>(button->onClick);
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([this, key, watched] { Touched(key, watched.get()); });
                button->onClick.AddListener([own] { own->Invoke(); });
            } else {
                button->onClick.AddListener([this, key] { Touched(key, nullptr); });
            }
            button->onClick.AddListener([this, key, watched, live] { Pressed(key, live ? watched.get() : nullptr); });
        }
        for (int i = 0; i < object.childCount(); ++i) WatchTree(prefix, *object.GetChild(i), live);
    }

    // A live object's path from its scene root; a template child's path below the template.
    std::string Relative(platform::GameObject& object, bool live) const {
        if (live) return object.path();
        std::string path = object.name;
        for (platform::GameObject* up = object.parent(); up && up->parent(); up = up->parent())
            path = up->name + "/" + path;
        return path;
    }

    void Touched(const std::string& key, platform::Button* button) {
        Record& record = records_[key];
        ++record.presses;
        record.effectStartsAtTouch = EffectStarts();
        if (button) CheckReachable(record, *button);
    }

    void Pressed(const std::string& key, platform::Button* button) {
        Record& record = records_[key];
        CheckSound(record, button != nullptr);
        if (!button) return;
        if (!HasPressedLook(*button)) record.pressedLook = false;
    }

    // A squash by scale that shows (it keeps the button's colours), or a colour tint of its own
    // on a graphic.
    static bool HasPressedLook(const platform::Button& button) {
        const bool drawn = button.targetGraphic || button.gameObject().GetComponent<platform::UiGraphic>() ||
                           button.gameObject().GetComponentInChildren<platform::UiGraphic>();
        switch (button.transition) {
            case platform::ButtonTransition::Scale:
                return drawn && button.press.pressedScale < 0.97f && button.press.squashSeconds > 0.0f;
            case platform::ButtonTransition::ColorTint:
                return drawn && button.colors.pressedColor != button.colors.normalColor;
            case platform::ButtonTransition::None: return false;
        }
        return false;
    }

    static auto Effects(lacquerly::SoundManager& sound) {
        return std::array{&sound.buttonClick, &sound.itemSelect, &sound.takePhoto, &sound.stamp,
                          &sound.pop,         &sound.swish,      &sound.chime,     &sound.sparkle};
    }

    static int EffectStarts() {
        lacquerly::SoundManager* sound = lacquerly::SoundManager::Instance();
        int starts = 0;
        if (sound)
            for (auto* effect : Effects(*sound))
                if (*effect) starts += (*effect)->starts();
        return starts;
    }

    static void CheckSound(Record& record, bool live) {
        lacquerly::SoundManager* sound = lacquerly::SoundManager::Instance();
        if (!sound || sound->soundOn != 1) return;  // with sound off a press says nothing of its sound
        ++record.soundPresses;
        bool played = live && EffectStarts() > record.effectStartsAtTouch;
        for (auto* effect : Effects(*sound))
            if (*effect && (*effect)->isPlaying()) {
                played = true;
                (*effect)->Stop();
            }
        if (!played) ++record.silentPresses;
    }

    static void CheckReachable(Record& record, platform::Button& button) {
        platform::Camera* camera = platform::Camera::Main();
        if (!camera) return;
        const auto corners = button.transform().GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec3 screen = camera->view().WorldToScreenPoint(centre);
        if (screen.x < 0 || screen.y < 0 || screen.x > platform::Screen::width() ||
            screen.y > platform::Screen::height()) {
            record.unreachable.push_back("its centre is off the screen");
            return;
        }
        const std::vector<platform::RaycastResult> hits = platform::EventSystem::RaycastAll({screen.x, screen.y});
        if (hits.empty()) {
            record.unreachable.push_back("nothing takes a touch at its centre");
            return;
        }
        const auto top = hits.begin();
        for (platform::GameObject* up = top->gameObject; up; up = up->parent())
            if (up == &button.gameObject()) return;
        record.unreachable.push_back("covered at its centre by " + top->gameObject->path());
    }

    std::set<std::string> known_;
    std::map<std::string, Record> records_;
};

}  // namespace e2e
