/*
 * Publishes the values once, in Awake, so the scene must set them before that; later changes reach
 * neither the static fields nor the video SDK.
 */
#include "services/AdsIds.h"

#include "platform/GameObject.h"
#include "platform/sdk/Sdk.h"

namespace lacquerly {

void AdsIds::Awake() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    admobBan = admobBanner;
    admobInter = admobInterstial;
    admobReward = admobRewarded;
    _adsposition = adsPosition;
    more_games = moreGames;
    rates_us = ratesusAndroid;
    privacy_policy = privacypolicy;
    platform::Sdk::videoAds().Initialize(videoGameId);
}

}  // namespace lacquerly
