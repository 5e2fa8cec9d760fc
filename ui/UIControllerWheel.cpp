// The reward wheel: a pointer that spins and slows by itself over the ten
// sectors, then credits the battle's coins times the sector's multiplier.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GameSounds.h"
#include "core/LevelController.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace game {
namespace {
void Show(const rt::Ref<rt::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
bool Shown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }

// Sector bounds in pointer degrees and the multiplier between each bound and
// the next; a pointer exactly on a bound (or at 0) reads 2.
constexpr std::array<float, 12> kBounds = {0.0f,   10.0f,  46.5f,  82.4f,  118.0f, 154.0f,
                                           190.2f, 225.8f, 262.1f, 297.7f, 334.9f, 360.0f};
constexpr std::array<int, 11> kMultipliers = {3, 2, 2, 1, 3, 2, 2, 3, 2, 2, 3};
constexpr int kOnBound = 2;
// The rotation's round trip moves an angle by about 0.00001 degrees, or by one
// float step where the steps are wider (above 128 degrees): snapping is kept to that.
constexpr float kBoundJitter = 1e-5f;  // degrees
float BoundTolerance(float bound) { return std::max(kBoundJitter, std::nextafter(bound, 1000.0f) - bound); }

// Coin sums kept inside 32 bits: a debug balance near the limit must not wrap.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

int UIController::WheelMultiplierAt(float degrees) {
  for (size_t i = 0; i + 1 < kBounds.size(); ++i) {
    if (degrees == kBounds[i]) return kOnBound;
    if (degrees > kBounds[i] && degrees < kBounds[i + 1]) return kMultipliers[i];
  }
  return kOnBound;
}

int UIController::GetWheelMultiplier() const {
  if (!wheelStopper) return kOnBound;
  float angle = rt::EulerAngles(wheelStopper->transform().localRotation()).z;
  // The rotation is kept as a quaternion, which gives a pointer set on a
  // bound back a few millionths of a degree off it: that still reads as the
  // bound, and nothing farther off does.
  for (float bound : kBounds)
    if (std::fabs(angle - bound) <= BoundTolerance(bound)) angle = bound;
  return WheelMultiplierAt(angle);
}

void UIController::SpinMultiplyWheel() {
  if (wheelIsSpining) return;
  wheelIsSpining = true;
  StartSequence(WheelSpin());
}

rt::Sequence UIController::WheelSpin() {
  const float speedMultiply = runtime().random().Range(2.5f, 3.5f);
  float mult = 1.0f;
  wheelWinMoney = 0;
  const GameController* gc = GameController::Find(runtime());
  const int32_t collected = gc ? gc->collectMoneyCount : 0;
  // The spin runs on fixed steps, so each turn is one fixed step long, also
  // the first one, which runs as the result screen opens.
  const float step = rt::Time::kFixedStep;
  while (mult > 0.05f) {
    mult *= 0.98f;
    if (wheelStopper) {
      const float angle = rt::EulerAngles(wheelStopper->transform().localRotation()).z;
      wheelStopper->transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, angle + speedMultiply * 360.0f * step * mult)));
      TickWheel(runtime(), rt::EulerAngles(wheelStopper->transform().localRotation()).z);
    }
    wheelWinMoney = Clamp32(int64_t{collected} * GetWheelMultiplier());
    if (wheelWinMoneyText) wheelWinMoneyText->text = std::to_string(wheelWinMoney);
    co_await rt::NextFixedStep{};
  }
  wheelWinMoney = Clamp32(int64_t{collected} * GetWheelMultiplier());
  if (wheelWinMoneyText) wheelWinMoneyText->text = std::to_string(wheelWinMoney);
  if (wheelClaimBtnText) wheelClaimBtnText->text = std::to_string(wheelWinMoney);
  // Only the extra is credited: the collected coins are in the balance already.
  wheelWinMoney = static_cast<int32_t>(std::clamp<int64_t>(int64_t{wheelWinMoney} - collected, 0, INT32_MAX));
  Show(wheelParticle, true);
  const int32_t balanceBefore = gc ? gc->moneyCount : 0;
  WheelClaimWin();
  CelebrateWheel(balanceBefore);
}

void UIController::WheelClaimWin() {
  Show(wheelNoThanksBtn, false);
  Show(wheelClaimBtn, false);
  if (Shown(resultWinTitle))
    Show(wheelNextLevelBtn, true);
  else if (Shown(resultLoseTitle))
    Show(wheelReplayBtn, true);
  if (GameController* gc = GameController::Find(runtime())) gc->moneyCount = Clamp32(int64_t{gc->moneyCount} + wheelWinMoney);
  UpdateTopPanelInfo();
  if (SaveLoadManager* save = SaveLoadManager::Find(runtime())) save->SaveData();
}

void UIController::WheelDontClaimWin() {
  Show(wheelClaimBtn, false);
  Show(wheelNoThanksBtn, false);
  if (Shown(resultWinTitle))
    Show(wheelNextLevelBtn, true);
  else if (Shown(resultLoseTitle))
    Show(wheelReplayBtn, true);
}

void UIController::BackToBoard(bool nextLevel) {
  Show(wheelParticle, false);
  wheelIsSpining = false;
  Show(inGamePanel, false);
  Show(resultScreenPanel, false);
  GameController* gc = GameController::Find(runtime());
  LevelController* lc = LevelController::Find(runtime());
  if (gc) {
    gc->gameResult = false;
    gc->LoadMergeGrid();
  }
  if (lc) {
    lc->RemoveAllBots();
    if (nextLevel) lc->NextLevel();
  }
  Show(lobbyPanel, true);
}

void UIController::WheelNextLevel() { BackToBoard(true); }

void UIController::WheelReplayLevel() { BackToBoard(false); }

}  // namespace game
