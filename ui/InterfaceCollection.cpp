// The collection (two tabs of ten cards with their badges), the card pop-up
// and the card that flies into the collection after a new card.
#include <string>

#include "board/UnitCatalog.h"
#include "core/Content.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CardInfoPanel.h"
#include "ui/CollectionEntityCard.h"
#include "ui/EntityCollectionPanel.h"
#include "ui/FlyCard.h"
#include "ui/Motion.h"
#include "ui/UIController.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game::ui {
namespace {
// As an anchor this makes offsets count from the parent's top right corner, so a negative x or y
// moves inwards.
constexpr Vec2 kTopRight(1.0f, 1.0f);
// Shared by the grid cards and the flying copy. Page spaces its cells 310 by 345, which leaves
// gaps of 20 and 15 between cards; a larger card needs a larger spacing there.
constexpr Vec2 kCardSize(290.0f, 330.0f);

// A stat of a card: a small coloured tag and its figure.
uikit::Text& Stat(uikit::RectTransform& parent, const std::string& name, const char* tag, Vec2 pos, float width,
                  float fontSize, uikit::Color color) {
  // The tag takes 42% of the row and the figure 58%, so together they fill it without overlapping:
  // a row 240 wide splits into 100.8 and 139.2.
  uikit::RectTransform& r = Element(parent, name, pos, Vec2(width, fontSize * 1.5f));
  LabelAt(r, name + "Tag", tag, Vec2(0.0f), Vec2(width * 0.42f, fontSize * 1.4f), fontSize * 0.7f, color,
          uikit::TextAnchor::MiddleLeft, Vec2(0.0f, 0.5f))
      .rectTransform()
      ->SetPivot(Vec2(0.0f, 0.5f));
  uikit::Text& value = LabelAt(r, name + "Value", "???", Vec2(0.0f), Vec2(width * 0.58f, fontSize * 1.4f), fontSize,
                               look::kInk, uikit::TextAnchor::MiddleRight, Vec2(1.0f, 0.5f));
  // The pivot sits on the same edge as the anchor, so the box ends exactly at the row's right
  // edge. With a centred pivot half of it would stick out.
  value.rectTransform()->SetPivot(Vec2(1.0f, 0.5f));
  return value;
}

// Builds the card's pictures and texts first and adds CollectionEntityCard last, when everything
// it refers to exists. The family colour goes to the band alone; the caller decides the position.
CollectionEntityCard& Card(uikit::RectTransform& page, const std::string& entityName, int level, Vec2 pos,
                           uikit::Color family, const std::shared_ptr<const UnitCatalog>& units) {
  uikit::RectTransform& r = Element(page, "Card" + entityName, pos, kCardSize);
  PanelPicture(r, look::kWindow, 36.0f);
  r.gameObject().AddComponent<uikit::Button>();
  // Anchor and pivot are both at the top centre, so the band hangs 10 units below the card's upper
  // edge, and its width of 290 - 24 = 266 leaves 12 on either side.
  uikit::RectTransform& band = Element(r, "Band", Vec2(0.0f, -10.0f), Vec2(kCardSize.x - 24.0f, 60.0f),
                                       Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  PanelPicture(band, family, 24.0f, false);
  Label(band, "LVL " + std::to_string(level), 38.0f, look::kWhite);
  PictureAt(r, "Portrait", look::UnitPortrait(entityName), Vec2(0.0f, 15.0f), Vec2(200.0f, 160.0f), look::kWhite);
  uikit::Text& damage = Stat(r, "Damage", "ATK", Vec2(0.0f, -95.0f), 240.0f, 36.0f, look::kRed);
  uikit::Text& health = Stat(r, "Health", "HP", Vec2(0.0f, -140.0f), 240.0f, 36.0f, look::kGreen);
  // Created after the portrait and the figures, and thus drawn over them: the dark, partly
  // transparent sheet dims the whole card. Parts added to the card after this would lie on top of
  // the sheet.
  uikit::RectTransform& locked = Fill(r, "Locked");
  PanelPicture(locked, uikit::Color(0.10f, 0.12f, 0.22f, 0.82f), 36.0f, false);
  PictureAt(locked, "LockIcon", look::kLock, Vec2(0.0f, 20.0f), Vec2(120.0f), look::kWhite);
  locked.gameObject().SetActive(false);

  auto& card = r.gameObject().AddComponent<CollectionEntityCard>();
  card.entityName = entityName;
  card.units = units;
  // The same portrait serves as both sprites, the one for the pop-up's information and the one for
  // the card.
  card.infoSprite = look::UnitPortrait(entityName);
  card.cardSprite = look::UnitPortrait(entityName);
  card.lockedPanel = &locked.gameObject();
  card.damageText = &damage;
  card.healthText = &health;
  return card;
}

// One page: the units of a family of the catalogue by level, three to a row.
rt::GameObject& Page(BuildContext& c, uikit::RectTransform& window, const std::string& name, const char* familyName,
                     uikit::Color family) {
  uikit::RectTransform& page = Element(window, name, Vec2(0.0f, -110.0f), Vec2(960.0f, 1340.0f));
  // Without a catalogue the page stays empty but still exists, so BuildCollection can hand it to
  // the tabs and switch it like a filled one.
  if (!c.units) return page.gameObject();
  for (const UnitTemplate* u : c.units->Family(familyName)) {
    // Levels count from 1 and decide the cell, not the order in the family. Level 5 gives i = 4,
    // row 1, column 1 and so the position (0, 155); level 10 gives row 3, column 0 and (-310,
    // -535). Two units of one level would share a cell.
    const int i = u->level - 1, row = i / 3, col = i % 3;
    const Vec2 pos(-310.0f + 310.0f * static_cast<float>(col), 500.0f - 345.0f * static_cast<float>(row));
    // Both pages append to this one list, so it holds the tank cards followed by the helicopter
    // cards, in the order of the Page calls below.
    c.controller.collectionCards.emplace_back(&Card(page, u->entityName, u->level, pos, family, c.units));
  }
  return page.gameObject();
}
}  // namespace

void BuildCollection(BuildContext& c) {
  uikit::RectTransform& panel = Backdrop(c.root, "CollectionPanel");
  panel.gameObject().SetActive(false);
  c.controller.collectionPanel = &panel.gameObject();
  // Low enough that its close button stays clear of the top panel's gear under the backdrop.
  uikit::RectTransform& window = Window(panel, "CollectionWindow", Vec2(0.0f, -60.0f), Vec2(1010.0f, 1720.0f),
                                        "COLLECTION");
  // Added before the tab buttons because their callbacks need a reference to it. Its own fields
  // are filled further down, once the buttons and pages exist.
  auto& tabs = panel.gameObject().AddComponent<EntityCollectionPanel>();
  rt::Ref<EntityCollectionPanel> tabsRef(&tabs);

  // Tabs: the chosen one in its family's colour, the other as an outline.
  const auto tab = [&](const char* name, const char* text, float x, uikit::Color color, uikit::Image** img,
                       rt::GameObject** knob, uikit::Text** knobText, std::function<void()> onClick) {
    // Each tab is 440 wide and centred 232 units to one side, which leaves 24 units between the
    // two.
    uikit::RectTransform& r = Element(window, name, Vec2(x, 660.0f), Vec2(440.0f, 120.0f));
    uikit::Image& picture = PillPicture(r, color);
    auto& button = r.gameObject().AddComponent<uikit::Button>();
    button.onClick.AddListener(std::move(onClick));
    Label(Fill(r, std::string(name) + "Label"), text, 48.0f, look::kWhite);
    // The badge hangs on the tab itself and starts hidden with a count of 0; its object and its
    // text go back to the caller through the pointer arguments.
    uikit::RectTransform& badge = Badge(r, std::string(name) + "Knob", "0", 70.0f, knobText);
    badge.gameObject().SetActive(false);
    *img = &picture;
    *knob = &badge.gameObject();
    return &button;
  };
  // Filled by the two tab calls below, which write through all the pointers they are given. The
  // assignments to tabs and the use of archerImg must stay after those calls.
  uikit::Image* dragonImg = nullptr;
  uikit::Image* archerImg = nullptr;
  rt::GameObject* dragonKnob = nullptr;
  rt::GameObject* archerKnob = nullptr;
  uikit::Text* dragonKnobText = nullptr;
  uikit::Text* archerKnobText = nullptr;
  c.out.tankTabButton = tab("TanksTab", "TANKS", -232.0f, look::kTank, &dragonImg, &dragonKnob, &dragonKnobText,
                            [tabsRef] { if (tabsRef) tabsRef->OpenDragonsMenu(); });
  c.out.helicopterTabButton = tab("HelicoptersTab", "HELICOPTERS", 232.0f, look::kHelicopter, &archerImg, &archerKnob,
                                  &archerKnobText, [tabsRef] { if (tabsRef) tabsRef->OpenArchersMenu(); });

  rt::GameObject& tanks = Page(c, window, "TankCards", "Tank", look::kTank);
  rt::GameObject& helicopters = Page(c, window, "HelicopterCards", "Helicopter", look::kHelicopter);
  // Exactly one page is on at the start. This has to agree with the tab pictures, where the
  // helicopter tab gets the outline.
  helicopters.SetActive(false);

  // The dragon members take the tank tab and page, the archer members the helicopter ones. The
  // callbacks above follow the same pairing, so swapping one side alone would open the wrong page.
  tabs.dragonBtnImg = dragonImg;
  tabs.archersBtnImg = archerImg;
  tabs.dragonsPanel = &tanks;
  tabs.archersPanel = &helicopters;
  tabs.dragonPanelKnob = dragonKnob;
  tabs.archersPanelKnob = archerKnob;
  tabs.dragonKnobText = dragonKnobText;
  tabs.archerKnobText = archerKnobText;
  // Chosen: the pill; not chosen: the outlined cell, sliced the same way.
  tabs.dragonsActive = look::kPillButton;
  tabs.archersActive = look::kPillButton;
  tabs.dragonsUnactive = look::kBarEmpty;
  tabs.archersUnactive = look::kBarEmpty;
  archerImg->sprite = look::kBarEmpty;  // the tank page opens first

  // The callback holds a reference that it tests before use, rather than a plain pointer to the
  // panel.
  rt::Ref<rt::GameObject> panelRef(&panel.gameObject());
  // Inside the header's right end: the window is nearly as wide as the screen.
  c.out.collectionCloseButton =
      &IconButton(window, "CollectionClose", look::kClose, Vec2(-(30.0f + kRoundButtonSize * 0.5f), -80.0f),
                  kRoundButtonSize, look::kRed, [panelRef] { if (panelRef) panelRef->SetActive(false); }, kTopRight);
}

void BuildCardInfo(BuildContext& c) {
  rt::Ref<UIController> ui(&c.controller);
  uikit::RectTransform& panel = Backdrop(c.root, "CardInfoPanel");
  panel.gameObject().SetActive(false);
  // The title is left blank because the header text is filled for each unit. The header is looked
  // up below as "CardInfoWindowHeader", so renaming this window means changing that lookup too;
  // its result is used without a null check.
  uikit::RectTransform& window = Window(panel, "CardInfoWindow", Vec2(0.0f, 0.0f), Vec2(880.0f, 1240.0f), "");
  auto& info = panel.gameObject().AddComponent<CardInfoPanel>();
  info.units = c.units;
  c.controller.cardInfoPanel = &info;

  // The header shows the unit's name.
  uikit::RectTransform& header = *uikit::RectOf(window.transform().Find("CardInfoWindowHeader")->gameObject());
  info.nameText = header.gameObject().GetComponent<uikit::Text>();

  uikit::RectTransform& title = Element(panel, "NewCardTitle", Vec2(0.0f, 700.0f), Vec2(700.0f, 160.0f));
  PillPicture(title, look::kYellow, false);
  Label(Fill(title, "NewCardTitleLabel"), "NEW CARD!", 80.0f, look::kWhite);
  // Hidden by default, so the pop-up can also serve for a card that is not new; info keeps the
  // object to switch it.
  title.gameObject().SetActive(false);
  info.newCardTitle = &title.gameObject();
  auto& reveal = panel.gameObject().AddComponent<Reveal>();
  // The title is a sibling of the window, not a child, so it has to be listed as a target of its
  // own.
  reveal.targets = {&window.transform(), &title.transform()};
  reveal.veil = panel.gameObject().GetComponent<uikit::Image>();
  reveal.veilAlpha = look::kDim.a;

  // Built before the picture and at the same centre, so the rays lie behind it; at 720 across they
  // reach out past its 440 by 360.
  uikit::RectTransform& glow = PictureAt(window, "CardInfoParticle", look::kBurst, Vec2(0.0f, 230.0f), Vec2(720.0f),
                                         look::kWhite);
  glow.gameObject().AddComponent<Spin>().degreesPerSecond = 30.0f;
  glow.gameObject().SetActive(false);
  c.controller.cardInfoParticle = &glow.gameObject();

  uikit::RectTransform& picture = Element(window, "InfoImage", Vec2(0.0f, 230.0f), Vec2(440.0f, 360.0f));
  info.infoImg = &Picture(picture, std::string(), look::kWhite, false);

  // The same row as on the small cards, only wider and in larger type: of 560 units the tag gets
  // 235.2 and the figure 324.8.
  info.damageText = &Stat(window, "InfoDamage", "ATTACK", Vec2(0.0f, -40.0f), 560.0f, 52.0f, look::kRed);
  info.healthText = &Stat(window, "InfoHealth", "HEALTH", Vec2(0.0f, -120.0f), 560.0f, 52.0f, look::kGreen);
  uikit::Text& description = LabelAt(window, "InfoDescription", "", Vec2(0.0f, -280.0f), Vec2(740.0f, 200.0f), 40.0f,
                                     look::kMuted, uikit::TextAnchor::UpperCenter);
  description.wrap = true;
  info.descriptionText = &description;

  uikit::Button& button = PillButton(window, "CardInfoButton", std::string(), Vec2(0.0f, -490.0f), Vec2(520.0f, 160.0f),
                                     look::kGreen, [ui] { if (ui) ui->CloseCardInfo(); });
  // The label is a separate child kept in info, so the panel can change the button's wording; "OK"
  // is the starting text.
  info.buttonText = &Label(Fill(*uikit::RectOf(button.gameObject()), "CardInfoButtonLabel"), "OK", 66.0f, look::kWhite);
  c.out.cardInfoButton = &button;

  // The copy that flies into the collection button once a new card is taken.
  uikit::RectTransform& fly = Element(c.root, "FlyCard", Vec2(0.0f, 230.0f), kCardSize);
  // The copy is a child of the root, made after the pop-up and the collection, so it is drawn over
  // both. It starts at (0, 230), where the picture sits in the centred window, and thus seems to
  // leave from there.
  fly.gameObject().SetActive(false);
  // The controller keeps the image rather than the object, so it can give the copy the new card's
  // sprite before showing it.
  c.controller.flyCard = &Picture(fly, std::string(), look::kWhite, false);
  fly.gameObject().AddComponent<FlyCard>();
  auto& flight = fly.gameObject().AddComponent<CardFlight>();
  // Set while the object is still off, so the flight has its destination before it is first shown.
  flight.target = c.collectionButtonRect;
}

}  // namespace game::ui
