/*
 * Exercises Toggle, Dropdown and InputField by sending clicks, keys and text through the event
 * system of the UiTest fixture. The control fixtures build a box with a child text and record
 * listener calls in a vector, so tests can tell a changed value from a reported one. Typed text
 * goes to the field that has focus, so a click on the field must come before TextInput. The caret
 * test builds a draw list as well, since the caret can be seen only there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DrawList.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Font.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/uikit/UiFixture.h"

namespace uikit::testing {
namespace {

TEST_F(UiTest, ATogglesListenersHearOnlyChanges) {
  Toggle& t = Box("Sound", Vec2(0, 0), Vec2(200, 100)).gameObject().AddComponent<Toggle>();
  std::vector<bool> heard;
  t.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  t.SetIsOn(false);  // already off
  t.SetIsOn(true);
  t.SetIsOn(true);
  // Turns the toggle off without a call, which is why the click below turns it on and adds a
  // second true to the record.
  t.SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_FALSE(t.isOn());

  events.Click(At(Vec2(0, 0)));
  EXPECT_TRUE(t.isOn());
  // A click that still worked would turn the toggle off and add a false.
  t.interactable = false;
  events.Click(At(Vec2(0, 0)));
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    RectTransform& r = Box("Platform", Vec2(0, 300), Vec2(400, 90));
    dropdown = &r.gameObject().AddComponent<Dropdown>();
    RectTransform& label = CreateElement(r, "Label");
    label.Stretch();
    dropdown->captionText = &label.gameObject().AddComponent<Text>();
    dropdown->options = {"None", "Underground", "Scale"};
    dropdown->itemHeight = 100.0f;
    // Fills the caption from the current value, 0, so it reads "None" before anything is picked.
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener([this](int v) { heard.push_back(v); });
  }
  // Centre of option `i` of the open list, which hangs from the bottom edge (y 255).
  Vec2 Option(int i) const { return At(Vec2(0, 255 - 50 - 100 * i)); }

  Dropdown* dropdown = nullptr;
  std::vector<int> heard;
};

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndClosesTheList) {
  EXPECT_EQ(dropdown->captionText->text, "None");
  events.Click(At(Vec2(0, 300)));
  ASSERT_TRUE(dropdown->isExpanded());
  events.Click(Option(2));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "Scale");
  EXPECT_EQ(heard, std::vector<int>{2});

  // The option already chosen, or a click beside the list, changes nothing.
  events.Click(At(Vec2(0, 300)));
  // Picks the value already set: the list closes but listeners are not called again.
  events.Click(Option(2));
  events.Click(At(Vec2(0, 300)));
  events.Click(At(Vec2(450, -700)));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_FALSE(events.IsPointerOverUI(Option(1))) << "the closed list leaves nothing behind";
}

TEST_F(DropdownTest, ValuesAreClampedToTheOptions) {
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->value(), 0);
  // Listeners receive the clamped values, not the 7 and -3 that were passed in.
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, HidingTheDropdownClosesItsList) {
  events.Click(At(Vec2(0, 300)));
  // The list must go with its control; otherwise it would keep catching the pointer where option 0
  // was.
  dropdown->gameObject().SetActive(false);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_FALSE(events.IsPointerOverUI(Option(0)));
}

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    RectTransform& r = Box("Money", Vec2(0, 0), Vec2(400, 90));
    field = &r.gameObject().AddComponent<InputField>();
    RectTransform& label = CreateElement(r, "Text");
    label.Stretch();
    field->textComponent = &label.gameObject().AddComponent<Text>();
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingEditsTheTextUntilEnter) {
  field->contentType = InputField::ContentType::IntegerNumber;
  events.TextInput("5");
  EXPECT_EQ(field->text(), "") << "typing before a press on the field goes nowhere";

  events.Click(At(Vec2(0, 0)));
  ASSERT_TRUE(events.isEditingText());
  // The letter is dropped by the integer filter, leaving "123", and Backspace makes it "12". Home
  // moves the caret to the front, where one minus sign is accepted; the second is refused.
  events.TextInput("12a3");
  events.KeyDown(Key::Backspace);
  events.KeyDown(Key::Home);
  events.TextInput("-");
  events.TextInput("-");
  EXPECT_EQ(field->text(), "-12");
  EXPECT_EQ(field->textComponent->text, "-12");
  events.KeyDown(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"-12"});
  // Enter has ended the edit, so this text reaches no field.
  events.TextInput("9");
  EXPECT_EQ(field->text(), "-12");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndEscapeBacksOut) {
  events.Click(At(Vec2(0, 0)));
  events.TextInput("abc");
  // A click on empty space takes the focus away and commits the text, as Enter does.
  events.Click(At(Vec2(0, 700)));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});

  events.Click(At(Vec2(0, 0)));
  events.TextInput("def");
  events.KeyDown(Key::Escape);
  // Escape returns to the text from before this edit and tells no listener, so the count stays at
  // one.
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeLetterAndTheLimitHolds) {
  field->characterLimit = 3;
  events.Click(At(Vec2(0, 0)));
  // The limit counts letters and not bytes: the three that are kept take four bytes, and the rest
  // is cut.
  events.TextInput("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(field->text(), "h\xC3\xA9l");
  events.KeyDown(Key::Backspace);
  // Removes both bytes of the accented letter; taking just one would leave broken UTF-8.
  events.KeyDown(Key::Backspace);
  EXPECT_EQ(field->text(), "h");
  // Moves the caret in front of the "h", since Delete removes the letter after it.
  events.KeyDown(Key::Left);
  events.KeyDown(Key::Delete);
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, TheCaretStandsAfterTheTypedTextWhileFocused) {
  // The caret is recognised by its colour alone, so no other sprite on the screen may use
  // caretColor.
  auto carets = [this] {
    DrawList list;
    list.Build(runtime);
    std::vector<Quad> found;
    for (const Quad& q : list.quads())
      if (q.kind == QuadKind::Sprite && q.color == field->caretColor) found.push_back(q);
    return found;
  };
  EXPECT_TRUE(carets().empty());
  events.Click(At(Vec2(0, 0)));
  events.TextInput("12");
  const auto shown = carets();
  ASSERT_EQ(shown.size(), 1u);
  // The field is centred at x 540 and 400 wide, so the text starts at 340.
  const float textLeft = 540.0f - 200.0f;
  const float expected = textLeft + field->textComponent->font->MeasureWidth("12", field->textComponent->fontSize);
  // Corners 0 and 3 lie on opposite sides of the caret, so their mean is its centre line whatever
  // its width.
  EXPECT_NEAR((shown[0].corners[0].x + shown[0].corners[3].x) * 0.5f, expected, 0.01f);
  events.KeyDown(Key::Enter);
  EXPECT_TRUE(carets().empty());
}

}  // namespace
}  // namespace uikit::testing
