// What the player sees around the rules: the burst over a merged or bought
// unit, the coin pill's pulse and the wheel's win.
#include <cmath>
#include <string>

#include "art/Sprites.h"
#include "board/Entity.h"
#include "core/GameController.h"
#include "core/GameSounds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "ui/Motion.h"
#include "ui/PopBurst.h"
#include "ui/UIController.h"
#include "ui/internal/Widgets.h"

namespace game {

void UIController::CelebrateUnit(Entity& ent, bool merged) {
  if (view::Camera* cam = view::Camera::Main(runtime()); cam && boardBurst) {
    // Over the unit's middle rather than its feet.
    const rt::Vec3 at = ent.transform().position() + rt::Vec3(0.0f, 1.2f, 0.0f);
    const rt::Vec2 screen(cam->WorldToScreenPoint(at));
    const uikit::Color tint = ent.entityType == EntityType::Helicopter ? look::kHelicopter : look::kTank;
    boardBurst->Play(screen, merged ? look::kYellow : tint, merged ? 1.0f : 0.7f);
  }
  if (!merged && balancePulse) balancePulse->Play();
}

namespace {
// The sector the pointer has stopped in: of those with the multiplier it
// reads, the one whose middle is nearest (a pointer exactly on a bound reads
// 2 and lights the nearer 2).
int WinningSector(float degrees, int multiplier) {
  int best = -1;
  float bestGap = 1e9f;
  const auto& sectors = art::WheelSectors();
  for (size_t i = 0; i < sectors.size(); ++i) {
    if (sectors[i].multiplier != multiplier) continue;
    const float gap = std::fabs(std::fmod(degrees - sectors[i].CentreDegrees() + 540.0f, 360.0f) - 180.0f);
    if (gap < bestGap) {
      bestGap = gap;
      best = static_cast<int>(i);
    }
  }
  return best;
}
}  // namespace

void UIController::ResetWheelLook() {
  for (auto& label : wheelSectorLabels)
    if (label) {
      label->color = look::kWhite;
      label->transform().SetLocalScale(rt::Vec3(1.0f));
    }
  if (wheelWinGlow) wheelWinGlow->gameObject().SetActive(false);
  if (wheelWinBadge) wheelWinBadge->SetActive(false);
}

void UIController::CelebrateWheel(int32_t balanceBefore) {
  const int multiplier = GetWheelMultiplier();
  const float degrees = wheelStopper ? rt::EulerAngles(wheelStopper->transform().localRotation()).z : 0.0f;
  const int won = WinningSector(degrees, multiplier);
  for (size_t i = 0; i < wheelSectorLabels.size(); ++i) {
    uikit::Text* label = wheelSectorLabels[i].get();
    if (!label) continue;
    const bool winner = static_cast<int>(i) == won;
    // The winner stands out; the others step back.
    label->color = winner ? look::kYellow : uikit::Color(1.0f, 1.0f, 1.0f, 0.45f);
    label->transform().SetLocalScale(rt::Vec3(winner ? 1.3f : 1.0f));
  }
  if (won >= 0 && static_cast<size_t>(won) < wheelSectorLabels.size() && wheelSectorLabels[won]) {
    const auto& sector = art::WheelSectors()[static_cast<size_t>(won)];
    if (wheelWinGlow) {
      wheelWinGlow->transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, sector.CentreDegrees())));
      wheelWinGlow->gameObject().SetActive(true);
    }
    const rt::Vec3 at = wheelSectorLabels[static_cast<size_t>(won)]->transform().position();
    if (wheelWinBadge) {
      if (uikit::RectTransform* r = uikit::RectOf(*wheelWinBadge)) r->SetPosition(at);
      if (wheelWinBadgeText) {
        std::string text = "\u00d7";  // appended: GCC 12 warns falsely (-Wrestrict) on prepending to a temporary
        text += std::to_string(multiplier);
        text += "!";
        wheelWinBadgeText->text = text;
      }
      wheelWinBadge->SetActive(true);
      if (Reveal* pop = wheelWinBadge->GetComponent<Reveal>()) pop->Play(0.01f);
    }
    if (wheelBurst) wheelBurst->Play(rt::Vec2(at), look::kYellow, 1.3f);
  }
  if (winningsPulse) winningsPulse->Play();
  const GameController* gc = GameController::Find(runtime());
  if (gc && balanceRoll) balanceRoll->Roll(balanceBefore, gc->moneyCount);
  if (gc && gc->moneyCount != balanceBefore) PlaySfx(runtime(), Sfx::Coin);
}

}  // namespace game
