// The battle panel (stick, hint hand; coins and squad markers arrive there
// during play) and the result screen with the reward wheel.
#include <cmath>
#include <string>

#include "art/Sprites.h"
#include "core/Content.h"
#include "core/GameSounds.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ArenaWarning.h"
#include "ui/BattleSpeedButton.h"
#include "ui/FloatingJoystick.h"
#include "ui/Motion.h"
#include "ui/PopBurst.h"
#include "ui/SteerHint.h"
#include "ui/UIController.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game::ui {
namespace {
constexpr Vec2 kFingertip(56.0f / 128.0f, 1.0f - 6.0f / 128.0f);
constexpr uikit::Color kWarnRed{1.0f, 0.12f, 0.1f, 0.6f};
constexpr uikit::Color kWarnPill{0.78f, 0.12f, 0.12f, 0.92f};

// The wheel as drawn: 512 pixels across, sectors to radius 226; the pointer
// 64 x 256 with its hub 224 pixels from its top.
constexpr float kWheelPixels = 512.0f;
constexpr float kWheelFacePixels = 226.0f;
constexpr Vec2 kPointerPixels(64.0f, 256.0f);
constexpr Vec2 kPointerPivot(0.5f, 32.0f / 256.0f);

void ShowOnce(rt::GameObject& o, bool shown) { o.SetActive(shown); }
}  // namespace

void BuildInGame(BuildContext& c) {
  uikit::RectTransform& panel = Fill(c.root, "InGamePanel");
  panel.gameObject().SetActive(false);
  c.controller.inGamePanel = &panel.gameObject();

  // Outside the arena: a red glow round the screen's edge, under the stick and
  // the squad labels, and a line in the top band between the balance and the
  // speed button, where no squad marker goes.
  uikit::RectTransform& glow = Fill(panel, "ArenaEdgeGlow");
  uikit::Image& glowPicture = Picture(glow, look::kEdgeGlow, kWarnRed, false);
  glow.gameObject().SetActive(false);
  uikit::Text& back = Caption(panel, "ArenaWarningLine", "Back to the ring!", Vec2(105.0f, -95.0f), Vec2(0.5f, 1.0f),
                              kWarnPill, 44.0f, 92.0f);
  rt::GameObject& backPill = back.transform().parent()->gameObject();
  backPill.SetActive(false);
  auto& warning = panel.gameObject().AddComponent<ArenaWarning>();
  warning.edge = &glowPicture;
  warning.caption = &backPill;

  // The stick's area: the lower half of the screen, where a thumb rests.
  uikit::RectTransform& area = uikit::CreateElement(panel, "Movement");
  area.SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.5f));
  area.SetSizeDelta(Vec2(0.0f));
  area.SetPivot(Vec2(0.5f));
  Picture(area, std::string(), uikit::kClear, true);
  const float areaHeight = c.canvas.size().y * 0.5f;
  const Vec2 rest(0.0f, -areaHeight * 0.5f + 330.0f);
  uikit::RectTransform& ring = Element(area, "JoystickBase", rest, Vec2(320.0f));
  Picture(ring, look::kJoystickBase, look::kWhite, false);
  uikit::RectTransform& knob = Element(ring, "JoystickKnob", Vec2(0.0f), Vec2(150.0f));
  Picture(knob, look::kJoystickKnob, look::kWhite, false);
  auto& stick = area.gameObject().AddComponent<FloatingJoystick>();
  stick.background = &ring;
  stick.handle = &knob;
  stick.radius = 150.0f;
  stick.restPosition = rest;
  area.gameObject().SetActive(false);  // shown by the battle start
  c.controller.gameJoystick = &area.gameObject();
  c.out.joystick = &stick;

  // The steering hint: a hand that swipes over the resting stick.
  uikit::RectTransform& hint = Element(panel, "TutorialHand", rest + Vec2(-90.0f, 0.0f), Vec2(10.0f), Vec2(0.5f, 0.25f));
  hint.gameObject().SetActive(false);
  uikit::RectTransform& img = Element(hint, "TutorialHandPicture", Vec2(0.0f), Vec2(170.0f), Vec2(0.5f), kFingertip);
  Picture(img, look::kHand, look::kWhite, false);
  auto& bob = img.gameObject().AddComponent<Bob>();
  bob.offset = Vec2(180.0f, 0.0f);
  bob.period = 1.4f;
  c.controller.tutorialHand = &hint.gameObject();
  c.controller.timeToShowTutorial = c.tuning.timeToShowTutorial;

  // The first battle's lesson: the same swipe at once, and its line under the
  // stick's ring, where the squad markers (kept above the stick) never lie.
  uikit::RectTransform& lessonHost = Fill(panel, "SteerHint");
  uikit::RectTransform& lesson = Element(lessonHost, "SteerHintHand", rest + Vec2(-90.0f, 0.0f), Vec2(10.0f), Vec2(0.5f, 0.25f));
  uikit::RectTransform& lessonImg = Element(lesson, "SteerHintHandPicture", Vec2(0.0f), Vec2(170.0f), Vec2(0.5f), kFingertip);
  Picture(lessonImg, look::kHand, look::kWhite, false);
  auto& lessonBob = lessonImg.gameObject().AddComponent<Bob>();
  lessonBob.offset = bob.offset;
  lessonBob.period = bob.period;
  uikit::Text& line = Caption(lessonHost, "SteerHintLine", SteerHint::kSteerLine, Vec2(0.0f, 82.0f), Vec2(0.5f, 0.0f));
  auto& steer = lessonHost.gameObject().AddComponent<SteerHint>();
  steer.hand = &lesson.gameObject();
  steer.label = &line;
  steer.idleHand = &hint.gameObject();
  lesson.gameObject().SetActive(false);
  line.transform().parent()->gameObject().SetActive(false);

  // The battle's speed, at the top right across from the balance: a round
  // button 64 pixels across and 12 from the edge on a 540-wide screen.
  constexpr float kSpeedSize = 128.0f;
  constexpr float kEdgeMargin = 24.0f;
  uikit::RectTransform& speedRect =
      Element(panel, "BattleSpeedButton", Vec2(-kEdgeMargin - kSpeedSize * 0.5f, -95.0f), Vec2(kSpeedSize),
              Vec2(1.0f, 1.0f));
  Picture(speedRect, look::kRoundButton, look::kHeader);
  auto& speed = speedRect.gameObject().AddComponent<BattleSpeedButton>();
  speed.label = &Label(Fill(speedRect, "BattleSpeedLabel"), "\u00d71", 54.0f, look::kWhite);
  speed.label->outlineColor = uikit::Color{0.05f, 0.06f, 0.12f, 0.8f};
  auto& speedButton = speedRect.gameObject().AddComponent<uikit::Button>();
  rt::Ref<BattleSpeedButton> speedRef(&speed);
  speedButton.onClick.AddListener([&runtime = speedButton.runtime()] { PlaySfx(runtime, Sfx::Click); });
  speedButton.onClick.AddListener([speedRef] { if (speedRef) speedRef->Toggle(); });
  c.out.battleSpeedButton = &speedButton;
}

void BuildResult(BuildContext& c) {
  rt::Ref<UIController> ui(&c.controller);
  uikit::RectTransform& panel = Backdrop(c.root, "ResultScreenPanel");
  panel.gameObject().SetActive(false);
  // The battle behind is over: a solid backdrop keeps its units from showing through the wheel.
  panel.gameObject().GetComponent<uikit::Image>()->color = look::kResultBackdrop;
  c.controller.resultScreenPanel = &panel.gameObject();

  // Titles.
  // Stars only crown a victory.
  auto title = [&](const char* name, const char* text, uikit::Color color, bool stars) -> rt::GameObject& {
    uikit::RectTransform& r = Element(panel, name, Vec2(0.0f, 690.0f), Vec2(820.0f, 190.0f));
    PillPicture(r, color, false);
    Label(Fill(r, std::string(name) + "Label"), text, 96.0f, look::kWhite);
    for (float side : {-1.0f, 1.0f})
      PictureAt(r, std::string(name) + (side < 0.0f ? "StarLeft" : "StarRight"), look::kStar,
                Vec2(400.0f * side, 10.0f), Vec2(130.0f), look::kWhite)
          .gameObject()
          .SetActive(stars);
    return r.gameObject();
  };
  rt::GameObject& win = title("ResultWinTitle", "VICTORY!", look::kGreen, true);
  rt::GameObject& lose = title("ResultLoseTitle", "DEFEAT", look::kRed, false);
  ShowOnce(win, false);
  ShowOnce(lose, false);
  c.controller.resultWinTitle = &win;
  c.controller.resultLoseTitle = &lose;

  // The wheel: the celebration rays behind it, the sectors' multipliers at
  // their angles and the pointer turning about the centre.
  const Vec2 centre(0.0f, 150.0f);
  const float size = 800.0f, scale = size / kWheelPixels;
  uikit::RectTransform& rays = PictureAt(panel, "WheelParticle", look::kBurst, centre, Vec2(1180.0f), look::kWhite);
  rays.gameObject().AddComponent<Spin>().degreesPerSecond = 25.0f;
  rays.gameObject().SetActive(false);
  c.controller.wheelParticle = &rays.gameObject();
  uikit::RectTransform& wheel = PictureAt(panel, "Wheel", look::kWheel, centre, Vec2(size), look::kWhite);
  // The light over the sector that won, under the labels; turned to it when the wheel stops.
  uikit::RectTransform& glow = PictureAt(wheel, "WheelWinGlow", look::kWheelGlow, Vec2(0.0f), Vec2(size), look::kWhite);
  glow.gameObject().AddComponent<Glimmer>();
  glow.gameObject().SetActive(false);
  c.controller.wheelWinGlow = &glow;
  const float labelRadius = kWheelFacePixels * scale * 0.66f;
  int index = 0;
  for (const art::WheelSector& s : art::WheelSectors()) {
    const float a = s.CentreDegrees() * rt::kDeg2Rad;
    // Pointer angles grow counter-clockwise from straight up.
    const Vec2 at(-rt::det::Sin(a) * labelRadius, rt::det::Cos(a) * labelRadius);
    // Upright, so every label reads the same way round whichever sector it sits in.
    // Appended rather than "x" + ...: GCC 12 warns falsely (-Wrestrict) on prepending to a temporary.
    std::string label = "x";
    label += std::to_string(s.multiplier);
    c.controller.wheelSectorLabels.emplace_back(&LabelAt(wheel, "Sector" + std::to_string(++index), label, at,
                                                         Vec2(150.0f, 80.0f), s.multiplier == 3 ? 64.0f : 54.0f,
                                                         look::kWhite));
  }
  uikit::RectTransform& pointer = Element(panel, "WheelStopper", centre, kPointerPixels * scale, Vec2(0.5f), kPointerPivot);
  Picture(pointer, look::kWheelPointer, look::kWhite, false);
  c.controller.wheelStopper = &pointer;

  // The win: the multiplier bursts out over the sector the pointer stopped in.
  uikit::RectTransform& badge = Element(panel, "WheelWinBadge", centre, Vec2(300.0f));
  uikit::RectTransform& badgeRays =
      PictureAt(badge, "WheelWinBadgeRays", look::kBurst, Vec2(0.0f), Vec2(380.0f), look::kYellow);
  badgeRays.gameObject().AddComponent<Spin>().degreesPerSecond = 70.0f;
  PictureAt(badge, "WheelWinBadgeDisc", look::kBadge, Vec2(0.0f), Vec2(200.0f), look::kOrange);
  uikit::Text& badgeText =
      LabelAt(badge, "WheelWinBadgeText", "\u00d72!", Vec2(0.0f, 4.0f), Vec2(280.0f, 130.0f), 96.0f, look::kWhite);
  badgeText.outlineColor = uikit::Color{0.35f, 0.12f, 0.02f, 0.9f};
  badgeText.outlineWidth = 5.0f;
  c.controller.wheelWinBadgeText = &badgeText;
  auto& badgePop = badge.gameObject().AddComponent<Reveal>();
  badgePop.targets = {&badge.transform()};
  badgePop.popSeconds = 0.35f;
  badge.gameObject().SetActive(false);
  c.controller.wheelWinBadge = &badge.gameObject();
  c.controller.wheelBurst = &BuildPopBurst(panel, "WheelBurst", 16);

  // Winnings.
  uikit::RectTransform& winnings = Element(panel, "WheelWinMoney", Vec2(0.0f, -380.0f), Vec2(460.0f, 130.0f));
  PillPicture(winnings, look::kTopBar, false);
  c.controller.winningsPulse = &winnings.gameObject().AddComponent<Pulse>();
  PictureAt(winnings, "WheelWinCoin", look::kCoin, Vec2(-150.0f, 0.0f), Vec2(104.0f), look::kWhite);
  c.controller.wheelWinMoneyText = &LabelAt(winnings, "WheelWinMoneyText", "0", Vec2(40.0f, 0.0f), Vec2(280.0f, 120.0f),
                                            80.0f, look::kYellow);

  // Buttons: claim and no-thanks exist for the controller; the spin's own
  // claim shows the way back instead.
  uikit::Button& claim = PillButton(panel, "WheelClaimButton", std::string(), Vec2(0.0f, -600.0f), Vec2(560.0f, 170.0f),
                                    look::kGreen, [ui] { if (ui) ui->WheelClaimWin(); });
  uikit::RectTransform& claimRect = *uikit::RectOf(claim.gameObject());
  LabelAt(claimRect, "WheelClaimLabel", "CLAIM", Vec2(-95.0f, 0.0f), Vec2(260.0f, 110.0f), 68.0f, look::kWhite);
  c.controller.wheelClaimBtnText =
      &LabelAt(claimRect, "WheelClaimAmount", "0", Vec2(140.0f, 0.0f), Vec2(220.0f, 110.0f), 64.0f, look::kYellow);
  uikit::Button& noThanks = PillButton(panel, "WheelNoThanksButton", "No, thanks", Vec2(0.0f, -780.0f),
                                       Vec2(380.0f, 100.0f), look::kGrey, [ui] { if (ui) ui->WheelDontClaimWin(); });
  uikit::Button& next = PillButton(panel, "WheelNextLevelButton", "NEXT LEVEL", Vec2(0.0f, -600.0f),
                                   Vec2(600.0f, 170.0f), look::kGreen, [ui] { if (ui) ui->WheelNextLevel(); });
  uikit::Button& replay = PillButton(panel, "WheelReplayButton", "REPLAY", Vec2(0.0f, -600.0f), Vec2(600.0f, 170.0f),
                                     look::kOrange, [ui] { if (ui) ui->WheelReplayLevel(); });
  for (uikit::Button* b : {&claim, &noThanks, &next, &replay}) ShowOnce(b->gameObject(), false);
  c.controller.wheelClaimBtn = &claim.gameObject();
  c.controller.wheelNoThanksBtn = &noThanks.gameObject();
  c.controller.wheelNextLevelBtn = &next.gameObject();
  c.controller.wheelReplayBtn = &replay.gameObject();
  c.out.claimButton = &claim;
  c.out.noThanksButton = &noThanks;
  c.out.nextLevelButton = &next;
  c.out.replayButton = &replay;
}

}  // namespace game::ui
