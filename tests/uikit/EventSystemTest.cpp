/*
 * Drives the event system with presses, moves and releases and checks which element receives them,
 * what the hover query answers and what a click runs. The fixture supplies a headless runtime, a
 * root canvas and the event system, and At() turns offsets from the canvas centre into the screen
 * points that the pointer calls take. Box and MakeButton give elements the images that a cast can
 * hit, while Recorder logs handler calls in the order they arrive. The last test runs Event alone,
 * without a runtime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "tests/uikit/UiFixture.h"

namespace uikit::testing {
namespace {

// Records what the event system delivers, like the game's joystick does.
class Recorder : public rt::Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  // Each handler appends one word, so comparing the whole vector checks the order of delivery as
  // well as the set of calls.
  std::vector<std::string> log;
  // In screen coordinates, as the event carries them, so compare it with At() and not with a
  // canvas offset.
  Vec2 lastDrag{0.0f};
  void OnPointerPress(const PointerEvent&) override { log.push_back("down"); }
  void OnBeginDrag(const PointerEvent&) override { log.push_back("begin"); }
  void OnDrag(const PointerEvent& e) override {
    log.push_back("drag");
    lastDrag = e.position;
  }
  void OnEndDrag(const PointerEvent&) override { log.push_back("end"); }
  void OnPointerRelease(const PointerEvent&) override { log.push_back("up"); }
};

// Under spans x from -150 to 150 and Over from -50 to 250, so a click at 50 hits both and one at
// -120 hits Under alone. The counts run on through the test: the panel's press must leave `under`
// at the 1 reached before it.
TEST_F(UiTest, TheTopmostElementTakesThePressAndBlocksWhatIsUnder) {
  int under = 0, over = 0;
  MakeButton(root(), "Under", Vec2(0, 0), Vec2(300, 300), &under);
  MakeButton(root(), "Over", Vec2(100, 0), Vec2(300, 300), &over);  // later sibling: on top

  events.Click(At(Vec2(50, 0)));  // where both lie
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  events.Click(At(Vec2(-120, 0)));  // only the lower one
  EXPECT_EQ(under, 1);

  // A plain panel drawn over the button takes the press without doing anything.
  Box("Panel", Vec2(0, 0), Vec2(1000, 1000));
  events.PointerDown(0, At(Vec2(-120, 0)));
  EXPECT_TRUE(events.ConsumedPointer(0));
  events.PointerUp(0, At(Vec2(-120, 0)));
  EXPECT_EQ(under, 1);
  EXPECT_TRUE(events.ConsumedPointer(0)) << "the release of an interface press is the interface's too";

  // A press on empty screen belongs to the scene.
  events.PointerDown(0, At(Vec2(0, 800)));
  // The panel reaches only 500 units above the centre, so y 800 is over no element.
  EXPECT_FALSE(events.ConsumedPointer(0));
  EXPECT_FALSE(events.IsPointerOverUI());
  events.PointerUp(0, At(Vec2(0, 800)));
  // Asks about a given point rather than a pointer's position; the panel still covers the centre.
  EXPECT_TRUE(events.IsPointerOverUI(At(Vec2(0, 0))));
}

// The first two gestures each miss one half of a click: press on A with release on B, then press
// on nothing with release on A. Counts only go up, so a zero sum proves that neither button fired.
TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  MakeButton(root(), "A", Vec2(-200, 0), Vec2(200, 200), &a);
  MakeButton(root(), "B", Vec2(200, 0), Vec2(200, 200), &b);

  events.PointerDown(0, At(Vec2(-200, 0)));
  events.PointerUp(0, At(Vec2(200, 0)));
  events.PointerDown(0, At(Vec2(0, 600)));
  events.PointerUp(0, At(Vec2(-200, 0)));
  EXPECT_EQ(a + b, 0);

  // Wandering off and back before the release still clicks.
  events.PointerDown(0, At(Vec2(-200, 0)));
  events.PointerMove(0, At(Vec2(0, 600)));
  // Not the point that was pressed, but still inside A, which spans x from -300 to -100; the
  // element must match, not the position.
  events.PointerUp(0, At(Vec2(-180, 10)));
  EXPECT_EQ(a, 1);
}

TEST_F(UiTest, ALabelOnAButtonPassesThePressToTheButton) {
  int clicks = 0;
  Button& b = MakeButton(root(), "Button", Vec2(0, 0), Vec2(300, 100), &clicks);
  RectTransform& label = CreateElement(*RectOf(b.gameObject()), "Label");
  // Stretching makes the label cover the whole button, so the click at the centre falls on both
  // elements.
  label.Stretch();
  label.gameObject().AddComponent<Text>().text = "OK";
  events.Click(At(Vec2(0, 0)));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ANonInteractableButtonIgnoresClicksStillBlocksAndLooksDimmed) {
  int clicks = 0;
  Button& b = MakeButton(root(), "Buy", Vec2(0, 0), Vec2(300, 100), &clicks);
  b.interactable = false;
  events.PointerDown(0, At(Vec2(0, 0)));
  // The button's image is still hit, so the press must not fall through to the scene even though
  // the button ignores it.
  EXPECT_TRUE(events.ConsumedPointer(0));
  EXPECT_FALSE(b.isPressed());
  events.PointerUp(0, At(Vec2(0, 0)));
  EXPECT_EQ(clicks, 0);

  DrawList list;
  list.Build(runtime);
  // An assertion that ends the test, because quads()[0] below would read out of range on an empty
  // list.
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].color, b.disabledTint);

  b.interactable = true;
  events.PointerDown(0, At(Vec2(0, 0)));
  EXPECT_TRUE(b.isPressed());
  // Reuses the same list. Reading quad 0 again relies on Build replacing the earlier quads instead
  // of appending to them.
  list.Build(runtime);
  EXPECT_EQ(list.quads()[0].color, b.pressedTint);
  events.PointerUp(0, At(Vec2(0, 0)));
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(clicks, 1);
}

// Covers three ways to take the button out of the cast: an inactive ancestor, a disabled image and
// an image that is no raycast target. The panel has no graphic of its own, so only the button can
// answer at the centre.
TEST_F(UiTest, HiddenPanelsAndDisabledGraphicsTakeNoInput) {
  int clicks = 0;
  RectTransform& panel = CreateElement(root(), "Settings");
  panel.Stretch();
  Button& close = MakeButton(panel, "Close", Vec2(0, 0), Vec2(200, 200), &clicks);

  panel.gameObject().SetActive(false);
  events.Click(At(Vec2(0, 0)));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events.IsPointerOverUI(At(Vec2(0, 0))));

  panel.gameObject().SetActive(true);
  // Only the image is switched off. The Button component stays enabled, but without a graphic to
  // hit there is nothing over the point.
  close.gameObject().GetComponent<Image>()->SetEnabled(false);
  EXPECT_FALSE(events.IsPointerOverUI(At(Vec2(0, 0))));
  close.gameObject().GetComponent<Image>()->SetEnabled(true);
  close.gameObject().GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(events.IsPointerOverUI(At(Vec2(0, 0))));
  close.gameObject().GetComponent<Image>()->raycastTarget = true;
  // Everything is restored by now, and a total of exactly 1 also shows that the click on the
  // hidden panel was not kept for later.
  events.Click(At(Vec2(0, 0)));
  EXPECT_EQ(clicks, 1);
}

// The hover answer is kept between two asks while nothing it reads changed:
// after each kind of change the kept answer must be the one a fresh cast gives.
TEST_F(UiTest, TheKeptHoverAnswerFollowsEveryChangeTheCastReads) {
  RectTransform& panel = CreateElement(root(), "Panel");
  panel.Stretch();
  RectTransform& back = Box(panel, "Back", Vec2(400, -400), Vec2(100, 100));  // drawn below the box
  RectTransform& box = Box(panel, "Box", Vec2(0, 0), Vec2(200, 200));
  RectTransform& hidden = CreateElement(root(), "Hidden");
  hidden.gameObject().SetActive(false);
  // Empty until a case adds the veil, so it has no effect on the earlier answers.
  Canvas& overlay = CreateCanvas(runtime, "Overlay");
  Image& image = *box.gameObject().GetComponent<Image>();
  RectTransform& plain = CreateElement(panel, "Plain");  // no graphic yet
  plain.SetSizeDelta(Vec2(200, 200));
  plain.SetAnchoredPosition(Vec2(-300, 0));

  // Held in screen pixels and changed only by `point`, so it stays put when the screen is resized.
  // The loop also passes it to the query that takes a point.
  Vec2 pointer = At(Vec2(50, 50));
  const auto point = [&](Vec2 at) {
    pointer = At(at);
    events.PointerMove(0, pointer);
  };
  // One step of the scenario: a change to the scene or pointer, and whether any element is then
  // under the pointer. `over` does not say which element was hit.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool over;
  };
  // The cases share one scene and run in order, so moving or removing one changes where the later
  // ones start. The box reaches 100 units from its centre, which holds the pointer at (50, 50),
  // but only 5 once resized to 10 by 10. That pointer is pixel (590, 1010), outside the screen
  // after it shrinks to 540 by 960. Later At() calls use the new scale of 0.5, so (-300, 0)
  // becomes pixel (120, 480).
  const std::vector<Case> cases = {
      {"moved off the pointer", [&] { box.SetAnchoredPosition(Vec2(400, 0)); }, false},
      {"moved back", [&] { box.SetAnchoredPosition(Vec2(0, 0)); }, true},
      {"shrunk to nothing", [&] { box.transform().SetLocalScale(rt::Vec3(0.0f)); }, false},
      {"grown back", [&] { box.transform().SetLocalScale(rt::Vec3(1.0f)); }, true},
      {"resized", [&] { box.SetSizeDelta(Vec2(10, 10)); }, false},
      {"resized back", [&] { box.SetSizeDelta(Vec2(200, 200)); }, true},
      {"its panel hidden", [&] { panel.gameObject().SetActive(false); }, false},
      {"its panel shown", [&] { panel.gameObject().SetActive(true); }, true},
      {"graphic disabled", [&] { image.SetEnabled(false); }, false},
      {"graphic enabled", [&] { image.SetEnabled(true); }, true},
      {"no longer a target", [&] { image.raycastTarget = false; }, false},
      {"a target again", [&] { image.raycastTarget = true; }, true},
      {"moved under a hidden parent", [&] { box.transform().SetParent(&hidden.transform(), false); }, false},
      {"moved back out", [&] { box.transform().SetParent(&panel.transform(), false); }, true},
      {"the canvas disabled", [&] { canvas.SetEnabled(false); }, false},
      {"the canvas enabled", [&] { canvas.SetEnabled(true); }, true},
      {"the screen resized under the pointer", [&] { Canvas::SetScreenSizeAll(runtime, Vec2(540, 960)); }, false},
      {"the pointer over an element that draws nothing", [&] { point(Vec2(-300, 0)); }, false},
      {"a graphic added to it", [&] { plain.gameObject().AddComponent<Image>(); }, true},
      {"that element destroyed", [&] { runtime.Destroy(plain.gameObject()); }, false},
      {"covered by another canvas", [&] { Box(overlay.rectTransform(), "Veil", Vec2(0, 0), Vec2(2000, 2000)); }, true},
      {"the covering canvas ordered below", [&] { overlay.sortingOrder = -5; }, true},
      {"the covering canvas disabled", [&] { overlay.SetEnabled(false); }, false},
      // Only the pointer or placements move: the elements tested last are tested again.
      {"the pointer moved onto the box", [&] { point(Vec2(0, 0)); }, true},
      {"the pointer moved off it", [&] { point(Vec2(-300, 300)); }, false},
      {"the element below moved under the pointer", [&] { back.SetAnchoredPosition(Vec2(-300, 300)); }, true},
      {"the box moved over it", [&] { box.SetAnchoredPosition(Vec2(-300, 300)); }, true},
      {"the element below moved away, the box still there", [&] { back.SetAnchoredPosition(Vec2(400, -400)); }, true},
      {"the box moved away, the element below under the pointer", [&] {
         // Both moves come before the next query, so the hit passes from the box to the element
         // below with no empty answer in between.
         back.SetAnchoredPosition(Vec2(-300, 300));
         box.SetAnchoredPosition(Vec2(0, 0));
       }, true},
      {"the element below moved away too", [&] { back.SetAnchoredPosition(Vec2(400, -400)); }, false},
  };
  // The query without arguments answers for the pointer's last position, so one must be set before
  // the first ask.
  events.PointerMove(0, pointer);
  EXPECT_TRUE(events.IsPointerOverUI());
  EXPECT_TRUE(events.IsPointerOverUI()) << "asked again with nothing changed";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(events.IsPointerOverUI(), c.over);  // first: a fresh cast may refresh what it reads
    // The second ask finds nothing changed since the first, so it checks the answer that was just
    // kept.
    EXPECT_EQ(events.IsPointerOverUI(), c.over);
    // Asks by point instead of by pointer. If this fails too, suspect the table entry or the cast;
    // if only the asks above fail, suspect the kept answer.
    EXPECT_EQ(events.IsPointerOverUI(pointer), c.over) << "the case itself";
  }
}

TEST_F(UiTest, ADragGoesToThePressedHandlerUntilItsRelease) {
  RectTransform& area = Box("JoystickArea", Vec2(0, -600), Vec2(1080, 700));
  Recorder& rec = area.gameObject().AddComponent<Recorder>();
  // The canvas scale is 1 here, so offsets equal pixels: the move of 2 stays under the threshold
  // and the move to 40 passes it.
  events.dragThreshold = 5.0f;

  events.PointerDown(0, At(Vec2(0, -600)));
  events.PointerMove(0, At(Vec2(2, -600)));  // under the threshold
  events.PointerMove(0, At(Vec2(40, -600)));
  events.PointerMove(0, At(Vec2(0, 900)));  // far outside the area: still its drag
  events.PointerUp(0, At(Vec2(0, 900)));
  // The move that crosses the threshold yields both "begin" and "drag", the next one the second
  // "drag". The release reports "up" before "end", an order that handlers may lean on.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(rec.lastDrag, At(Vec2(0, 900)));
}

TEST_F(UiTest, EveryHandlerOnThePressedElementHearsIt) {
  int clicks = 0;
  Button& b = MakeButton(root(), "Card", Vec2(0, 0), Vec2(200, 200), &clicks);
  Recorder& rec = b.gameObject().AddComponent<Recorder>();
  events.PointerDown(0, At(Vec2(0, 0)));
  EXPECT_TRUE(b.isPressed());
  events.PointerUp(0, At(Vec2(0, 0)));
  // The pointer never moved, so no drag began and the release must not report an "end".
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickMayDestroyItsOwnPanel) {
  RectTransform& popup = Box("Popup", Vec2(0, 0), Vec2(600, 600));
  int later = 0;
  // With a null counter MakeButton adds no listener, which leaves the destroying listener first
  // and the counting one after it.
  Button& close = MakeButton(popup, "Close", Vec2(0, 0), Vec2(200, 200), nullptr);
  // The button is a child of the popup, so this destroys the object whose click is still being
  // delivered.
  close.onClick.AddListener([this, &popup] { runtime.Destroy(popup.gameObject()); });
  close.onClick.AddListener([&later] { ++later; });
  events.Click(At(Vec2(0, 0)));
  // The panel reads as destroyed at once; its memory goes at the end of the
  // frame, so the click's other listeners still run safely.
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(events.IsPointerOverUI(At(Vec2(0, 0))));
  // Once this frame has ended, `popup` and `close` refer to freed objects and must not be used
  // below.
  runtime.RunFrames(1);
  EXPECT_FALSE(events.IsPointerOverUI(At(Vec2(0, 0))));
}

TEST_F(UiTest, TwoPointersAreTrackedApart) {
  RectTransform& area = Box("JoystickArea", Vec2(0, -600), Vec2(1080, 700));
  Recorder& rec = area.gameObject().AddComponent<Recorder>();
  events.PointerDown(1, At(Vec2(0, -600)));
  events.PointerDown(2, At(Vec2(0, 800)));  // second finger on the scene
  EXPECT_TRUE(events.ConsumedPointer(1));
  EXPECT_FALSE(events.ConsumedPointer(2));
  events.PointerMove(2, At(Vec2(100, 800)));
  events.PointerUp(2, At(Vec2(100, 800)));
  // Pointer 2 moved and was released away from the area. Were its state mixed with pointer 1's,
  // its release would have logged an "up" here.
  EXPECT_EQ(rec.log, std::vector<std::string>{"down"});
  EXPECT_TRUE(events.IsPressed(1));
}

// The buttons cover the same spot but have different canvases, so sibling order cannot rank them
// and sortingOrder has to decide.
TEST_F(UiTest, AHigherSortingOrderCanvasTakesPressesFirst) {
  int low = 0, high = 0;
  MakeButton(root(), "Low", Vec2(0, 0), Vec2(200, 200), &low);
  Canvas& top = CreateCanvas(runtime, "Popup");
  top.sortingOrder = 5;
  MakeButton(top.rectTransform(), "High", Vec2(0, 0), Vec2(200, 200), &high);
  events.Click(At(Vec2(0, 0)));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST(UiEvent, ListenersMayRemoveThemselvesAndAddOthersWhileRunning) {
  Event<int> e;
  std::vector<int> calls;
  int self = 0;
  // The id is known only after AddListener returns, so the lambda takes `self` by reference and
  // reads it when invoked.
  self = e.AddListener([&](int v) {
    calls.push_back(v);
    // The lambda goes on using its captures after this call, so Event must keep a removed listener
    // alive until it returns.
    e.RemoveListener(self);
    e.AddListener([&](int w) { calls.push_back(100 + w); });
  });
  e.AddListener([&](int v) { calls.push_back(10 + v); });
  e.Invoke(1);
  e.Invoke(2);
  // Invoke(1) gives 1 and 11: removal does not skip the next listener, and the one just added
  // waits. Invoke(2) gives 12 and then 102, in the order of adding.
  EXPECT_EQ(calls, (std::vector<int>{1, 11, 12, 102}));
}

}  // namespace
}  // namespace uikit::testing
