/*
 * Defers the first initialisation to the Tick after Init, so the callback does not run inside that
 * Init call; once initialised, a further Init calls back at once.
 */
#include "platform/services/SocialSdk.h"

namespace services {

SocialSdk& SocialSdk::Shared() {
  static SocialSdk s;
  return s;
}

void SocialSdk::Init(InitCallback onInit, HideCallback onHide) {
  onInit_ = std::move(onInit);
  onHide_ = std::move(onHide);
  pending_ = !initialized_;
  if (initialized_ && onInit_) onInit_();
}

void SocialSdk::Tick() {
  if (!pending_) return;
  pending_ = false;
  initialized_ = true;
  if (onInit_) onInit_();
}

void SocialSdk::NotifyGameShown(bool isGameShown) {
  if (onHide_) onHide_(isGameShown);
}

void SocialSdk::Reset() { *this = SocialSdk(); }

}  // namespace services
