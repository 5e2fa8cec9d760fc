// The lobby (top panel, shop and fight buttons, tutorial hands over them),
// the always-shown balance and the tutorial's merge hand.
#include <string>

#include "board/TutorialController.h"
#include "board/TutorialMergeHand.h"
#include "core/Content.h"
#include "core/GameSounds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SceneControllers.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BoardFullLook.h"
#include "ui/BuyEntityButton.h"
#include "ui/LevelButtonUnlock.h"
#include "ui/Motion.h"
#include "ui/PopBurst.h"
#include "ui/StartFightButton.h"
#include "ui/TutorialCaption.h"
#include "ui/UIController.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game::ui {
namespace {
constexpr Vec2 kTop(0.5f, 1.0f), kTopLeft(0.0f, 1.0f), kTopRight(1.0f, 1.0f), kBottom(0.5f, 0.0f);
// The hand sprite points up and to the left with its fingertip here.
constexpr Vec2 kFingertip(56.0f / 128.0f, 1.0f - 6.0f / 128.0f);

// A pointing hand whose fingertip is at the element's pivot; the picture taps
// towards the point. Hidden until the tutorial shows it.
uikit::RectTransform& PointingHand(uikit::RectTransform& parent, std::string name, Vec2 pos, Vec2 anchor, bool tap) {
  uikit::RectTransform& holder = Element(parent, name, pos, Vec2(10.0f), anchor);
  holder.gameObject().SetActive(false);
  uikit::RectTransform& img = Element(holder, name + "Picture", Vec2(0.0f), Vec2(170.0f), Vec2(0.5f), kFingertip);
  Picture(img, look::kHand, look::kWhite, false);
  if (tap) {
    auto& bob = img.gameObject().AddComponent<Bob>();
    bob.offset = Vec2(26.0f, -26.0f);
    bob.period = 0.8f;
  }
  return holder;
}

uikit::Button& BuyButton(uikit::RectTransform& parent, std::string name, const std::string& title, Vec2 pos,
                         uikit::Color color, ViewShake& shake, std::function<void()> onClick) {
  const Vec2 size(470.0f, 190.0f);
  uikit::RectTransform& r = Element(parent, name, pos, size, kBottom);
  auto& button = r.gameObject().AddComponent<uikit::Button>();
  button.onClick.AddListener([&runtime = button.runtime()] { PlaySfx(runtime, Sfx::Click); });
  button.onClick.AddListener(std::move(onClick));
  uikit::RectTransform& active = Fill(r, name + "Active");
  PillPicture(active, color);
  uikit::RectTransform& unactive = Fill(r, name + "Unactive");
  PillPicture(unactive, look::kGrey);
  unactive.gameObject().SetActive(false);
  uikit::RectTransform& full = Fill(r, name + "BoardFull");
  PillPicture(full, look::kGrey);
  full.gameObject().SetActive(false);
  auto& fullLook = r.gameObject().AddComponent<BoardFullLook>();
  fullLook.fullPanel = &full.gameObject();
  fullLook.shake = &shake;
  rt::Ref<BoardFullLook> fullRef(&fullLook);
  button.onClick.AddListener([fullRef] { if (fullRef) fullRef->OnPressed(); });
  LabelAt(r, name + "Title", title, Vec2(0.0f, 38.0f), Vec2(420.0f, 70.0f), 50.0f, look::kWhite);
  PictureAt(r, name + "Coin", look::kCoin, Vec2(-52.0f, -38.0f), Vec2(64.0f), look::kWhite);
  uikit::Text& price = LabelAt(r, name + "Price", std::to_string(UIController::kUnitPrice), Vec2(-8.0f, -38.0f),
                               Vec2(150.0f, 70.0f), 56.0f, look::kWhite, uikit::TextAnchor::MiddleLeft);
  price.rectTransform()->SetPivot(Vec2(0.0f, 0.5f));
  auto& look = r.gameObject().AddComponent<BuyEntityButton>();
  look.priceText = &price;
  look.activePanel = &active.gameObject();
  look.unactivePanel = &unactive.gameObject();
  return button;
}
}  // namespace

void BuildHud(BuildContext& c) {
  uikit::RectTransform& hud = Fill(c.root, "Hud");
  uikit::RectTransform& pill = Element(hud, "Balance", Vec2(195.0f, -95.0f), Vec2(330.0f, 96.0f), kTopLeft);
  PillPicture(pill, look::kTopBar);
  uikit::RectTransform& coin = PictureAt(pill, "BalanceCoin", look::kCoin, Vec2(48.0f, 0.0f), Vec2(96.0f),
                                         look::kWhite, false, Vec2(0.0f, 0.5f));
  uikit::Text& money = LabelAt(pill, "Money", "0", Vec2(110.0f, 0.0f), Vec2(200.0f, 90.0f), 56.0f, look::kWhite,
                               uikit::TextAnchor::MiddleLeft, Vec2(0.0f, 0.5f));
  money.rectTransform()->SetPivot(Vec2(0.0f, 0.5f));
  // The balance label holds the true balance; what is drawn is its mirror,
  // which counts up to it when the wheel pays.
  money.SetEnabled(false);
  uikit::Text& shown = LabelAt(pill, "MoneyShown", "0", Vec2(110.0f, 0.0f), Vec2(200.0f, 90.0f), 56.0f, look::kWhite,
                               uikit::TextAnchor::MiddleLeft, Vec2(0.0f, 0.5f));
  shown.rectTransform()->SetPivot(Vec2(0.0f, 0.5f));
  c.controller.balanceCoin = &coin;
  c.controller.moneyText = &money;
  c.controller.balancePulse = &pill.gameObject().AddComponent<Pulse>();
  auto& roll = pill.gameObject().AddComponent<RollingNumber>();
  roll.source = &money;
  roll.display = &shown;
  roll.pulse = c.controller.balancePulse;
  c.controller.balanceRoll = &roll;
  // Over everything but the pop-ups: a merge's payoff shows over the board.
  c.controller.boardBurst = &BuildPopBurst(hud, "BoardBurst", 14);
}

void BuildLobby(BuildContext& c) {
  rt::Ref<UIController> ui(&c.controller);
  uikit::RectTransform& lobby = Fill(c.root, "LobbyPanel");
  c.controller.lobbyPanel = &lobby.gameObject();

  // Top panel: level, progress of the five-level row, collection and settings.
  uikit::RectTransform& top = uikit::CreateElement(lobby, "TopPanel");
  top.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  top.SetPivot(kTop);
  top.SetSizeDelta(Vec2(40.0f, 330.0f));
  top.SetAnchoredPosition(Vec2(0.0f, 40.0f));
  PanelPicture(top, look::kTopBar, 56.0f);
  c.controller.levelText = &LabelAt(top, "Level", "LEVEL 1", Vec2(0.0f, -135.0f), Vec2(300.0f, 80.0f), 62.0f,
                                    look::kWhite, uikit::TextAnchor::MiddleCenter, kTop);
  for (int i = 0; i < 5; ++i) {
    uikit::RectTransform& cell = Element(top, "ProgressCell" + std::to_string(i + 1),
                                         Vec2(-208.0f + 104.0f * static_cast<float>(i), -232.0f), Vec2(90.0f, 46.0f), kTop);
    c.controller.progressBarLevels.emplace_back(&BarCellPicture(cell, look::kBarEmpty));
  }
  c.controller.progressBarNextLevel = look::kBarEmpty;
  c.controller.progressBarCompletedLevel = look::kBarFilled;
  c.controller.progressBarCurrentLevel = look::kStar;

  // The top panel overhangs the screen by 20 on each side; the buttons keep the margin from the screen's edge.
  const float settingsX = -(20.0f + kEdgeMargin + kRoundButtonSize * 0.5f);
  uikit::Button& settings = IconButton(top, "SettingsButton", look::kGear, Vec2(settingsX, -135.0f), kRoundButtonSize,
                                       look::kBlue, [ui] { if (ui) ui->OpenSettings(); }, kTopRight);
  uikit::Button& collection =
      IconButton(top, "CollectionButton", look::kCards, Vec2(settingsX - kRoundButtonSize - kEdgeMargin, -135.0f),
                 kRoundButtonSize, look::kOrange, [ui] { if (ui) ui->OpenEntityCollection(); }, kTopRight);
  uikit::RectTransform& knob = Badge(*collection.gameObject().GetComponent<uikit::RectTransform>(), "CollectionKnob",
                                     "!", 52.0f);
  knob.gameObject().SetActive(false);
  c.controller.collectionKnob = &knob.gameObject();
  c.collectionButtonRect = collection.gameObject().GetComponent<uikit::RectTransform>();

  // The game modes show from the third level on.
  uikit::RectTransform& modesRect = Element(top, "GameModesButton", Vec2(20.0f + kEdgeMargin + 125.0f, -232.0f), Vec2(250.0f, 84.0f), kTopLeft);
  PillPicture(modesRect, look::kGreen);
  auto& modes = modesRect.gameObject().AddComponent<uikit::Button>();
  modes.onClick.AddListener([ui] { if (ui) ui->OpenGameModes(); });
  Label(Fill(modesRect, "GameModesLabel"), "MODES", 40.0f, look::kWhite);
  modesRect.gameObject().AddComponent<LevelButtonUnlock>().minNeedLevel = 3;

  // Bottom: the fight button over the two buy buttons.
  uikit::RectTransform& fightRect = Element(lobby, "FightButton", Vec2(0.0f, 380.0f), Vec2(600.0f, 160.0f), kBottom);
  PillPicture(fightRect, look::kYellow);
  auto& fight = fightRect.gameObject().AddComponent<uikit::Button>();
  fight.onClick.AddListener([ui] { if (ui) ui->StartBattle(); });
  Label(Fill(fightRect, "FightLabel"), "FIGHT", 76.0f, look::kWhite);
  auto& animator = fightRect.gameObject().AddComponent<anim::Animator>(anim::FightButtonController());
  fightRect.gameObject().AddComponent<StartFightButton>();
  fightRect.gameObject().AddComponent<AnimatorPulse>().animator = &animator;

  // A tap on a full board's buy button shakes the view.
  ViewShake& shake = lobby.gameObject().AddComponent<ViewShake>();
  uikit::Button& buyTank = BuyButton(lobby, "BuyTankButton", "TANK", Vec2(-255.0f, 150.0f), look::kTank, shake,
                                     [ui] { if (ui) ui->BuyDragon(); });
  uikit::Button& buyHeli = BuyButton(lobby, "BuyHelicopterButton", "HELICOPTER", Vec2(255.0f, 150.0f),
                                     look::kHelicopter, shake, [ui] { if (ui) ui->BuyArcher(); });

  // Tutorial hands over the tank button and the fight button. The hand hangs
  // down and right of its fingertip, so each points at its button's right
  // end: the tank hand stays clear of "200", the fight hand of "HELICOPTER".
  rt::GameObject& buyHand = PointingHand(lobby, "BuyDragonHand", Vec2(-85.0f, 165.0f), kBottom, true).gameObject();
  rt::GameObject& fightHand = PointingHand(lobby, "StartFightHand", Vec2(240.0f, 435.0f), kBottom, true).gameObject();
  c.tutorial.buyDragonHand = &buyHand;
  c.tutorial.startFightHand = &fightHand;
  c.tutorial.SetButtons(&fight, &collection, &settings, &buyHeli, &buyTank);

  // Each step's line, in the open ground between the top panel and the board.
  uikit::RectTransform& captionHost = Element(lobby, "TutorialCaption", Vec2(0.0f, -450.0f), Vec2(10.0f), kTop);
  auto& caption = captionHost.gameObject().AddComponent<TutorialCaption>();
  caption.label = &Caption(captionHost, "TutorialCaptionPill", std::string(), Vec2(0.0f));
  caption.label->gameObject().transform().parent()->gameObject().SetActive(false);
  caption.AddLine(buyHand, "Tap TANK to buy a tank");
  caption.AddLine(fightHand, "Tap FIGHT to start the battle");
  c.tutorialCaption = &caption;

  c.out.fightButton = &fight;
  c.out.buyTankButton = &buyTank;
  c.out.buyHelicopterButton = &buyHeli;
  c.out.settingsButton = &settings;
  c.out.collectionButton = &collection;
  c.out.gameModesButton = &modes;
}

void BuildMergeHand(BuildContext& c) {
  // Positioned in screen points by the hand itself; its picture hangs off the fingertip.
  uikit::RectTransform& holder = Element(c.root, "MergeHand", Vec2(0.0f), Vec2(10.0f));
  holder.gameObject().SetActive(false);
  uikit::RectTransform& img = Element(holder, "MergeHandPicture", Vec2(0.0f), Vec2(170.0f), Vec2(0.5f), kFingertip);
  Picture(img, look::kHand, look::kWhite, false);
  auto& hand = holder.gameObject().AddComponent<TutorialMergeHand>();
  hand.speed = c.tuning.mergeHandSpeed;
  c.tutorial.mergeHand = &hand;
  c.out.mergeHand = &hand;
  if (c.tutorialCaption) c.tutorialCaption->AddLine(holder.gameObject(), "Drag a tank onto the other tank");
}

}  // namespace game::ui
