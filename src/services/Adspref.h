#pragma once
// Which advert network an AdCaller tries first.
#include <cstdint>

namespace lacquerly {

enum class Adspref : std::int32_t {
    none = 0,          // no advert
    admob = 1,         // the advertising SDK (interstitial, then rewarded video), the video SDK last
    videoNetwork = 2,  // the video-advert SDK, then the advertising SDK's interstitial
    networkThree = 3,  // a network the game does not integrate: no advert
    networkFour = 4,   // a network the game does not integrate: no advert
};

}  // namespace lacquerly
