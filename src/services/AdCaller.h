#pragma once
// Shows one advert when its scene starts, choosing the source by its network preference.
// Does nothing at all while adverts are switched off.
#include "platform/Component.h"
#include "services/Adspref.h"

namespace lacquerly {

class AdCaller : public platform::Component {
public:
    Adspref preference = Adspref::none;

    void RegisterMethods() override;
    void Start() override;

    // The advertising SDK first (interstitial, then rewarded video), the video SDK last.
    void AdmobAd();
    // The video SDK first, the advertising SDK's interstitial second.
    void VideoNetworkAd();
};

}  // namespace lacquerly
