#pragma once
// A one-line text entry. A press on it focuses it and puts the caret at the
// end; typed text goes in at the caret; Backspace and Delete remove a letter;
// Left, Right, Home and End move the caret. Enter, a press elsewhere or the
// field going inactive end the edit and call onEndEdit with the text. Escape
// puts back the text the edit began with and ends it without onEndEdit (the
// player backed out).
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Selectable.h"

namespace uikit {

class InputField : public Selectable {
 public:
  enum class ContentType : uint8_t {
    Standard,
    IntegerNumber,  // digits and one leading minus
    DecimalNumber,  // the same and one decimal point
  };

  rt::Ref<Text> textComponent;  // shows the text
  rt::Ref<Graphic> placeholder;  // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // letters; 0 means no limit
  Color caretColor{0.15f, 0.15f, 0.15f, 1.0f};
  float caretWidth = 4.0f;  // canvas units

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }

  void ActivateInputField();
  // Ends the edit (onEndEdit) when one is running.
  void DeactivateInputField();

  // From the event system while focused.
  void OnTextInput(std::string_view utf8);
  void OnKey(Key key);

  void OnPointerPress(const PointerEvent& e) override;
  void OnDeselect() override;

  // The caret, while focused (it blinks on unscaled time).
  void AddCaret(DrawList& out, Color tint) const;

 protected:
  void OnDisable() override;

 private:
  bool Accepts(char32_t cp, size_t at) const;
  void Changed();
  void ShowText();

  std::string text_;
  std::string original_;  // the text when the edit began, for Escape
  size_t caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0.0;
};

}  // namespace uikit
