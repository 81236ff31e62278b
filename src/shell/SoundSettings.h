#pragma once
// The sound toggle button: child 0 shows the sound-on picture, child 1 the sound-off one,
// exactly one of them at a time; a press flips SoundManager::soundOn and stores it.
#include "platform/Component.h"

namespace lacquerly {

class SoundSettings : public platform::Component {
public:
    void RegisterMethods() override;
    void OnEnable() override;

    // Reads the stored switch and shows its picture (each time the button becomes active).
    void InitialiseSoundSettings();
    // The toggle's handler.
    void AudioOnOff();

private:
    void ShowPictureFor(bool on);
};

}  // namespace lacquerly
