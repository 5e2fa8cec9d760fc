/*
 * Edits one line of UTF-8 text, with the caret held as a byte offset that moves by whole
 * codepoints. Input counts only while the field has focus, which a press gives. An edit by typing
 * or key changes the text and caret first, then goes through Changed, which updates the display
 * before telling listeners. Focus ends either through DeactivateInputField, which reports the
 * final text, or through Escape, which restores the starting text and skips that report.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace uikit {
namespace {
// Counts codepoints, not bytes, so a two-byte letter uses up one place of characterLimit.
size_t Letters(std::string_view s) {
  size_t n = 0, i = 0;
  char32_t cp;
  while (NextCodepoint(s, i, cp)) ++n;
  return n;
}

// Appends one codepoint as one to four bytes, the lead byte giving the length. For example U+20AC
// falls in the three-byte range and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
  ShowText();
}

// Both references are optional; a field without a placeholder or text component still edits its
// text.
void InputField::ShowText() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Changed() {
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  // A press on a field already being edited changes nothing: the caret stays put and Escape still
  // returns to the text from the first press.
  if (focused_ || !interactable) return;
  focused_ = true;
  original_ = text_;
  caret_ = text_.size();
  focusTime_ = runtime().time().unscaledTime;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a handler that ends the edit again returns at once and
  // onEndEdit is not repeated.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerPress(const PointerEvent& e) {
  Selectable::OnPointerPress(e);
  ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  // Ends a running edit, so onEndEdit also fires when the field is disabled in the middle of
  // typing.
  DeactivateInputField();
  Selectable::OnDisable();
}

// Judges one codepoint for insertion at byte `at` of the current text. In a number field holding
// "12", a minus is accepted at 0; once the text is "-12", position 0 refuses everything and digits
// go in from position 1.
bool InputField::Accepts(char32_t cp, size_t at) const {
  if (cp < 0x20 || cp == 0x7F) return false;  // control characters never go into a line
  if (contentType == ContentType::Standard) return true;
  const bool leadingMinus = !text_.empty() && text_[0] == '-';
  if (at == 0 && leadingMinus) return false;  // nothing goes in front of the sign
  if (cp >= U'0' && cp <= U'9') return true;
  if (cp == U'-') return at == 0 && !leadingMinus;
  if (cp == U'.') return contentType == ContentType::DecimalNumber && text_.find('.') == std::string::npos;
  return false;
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  bool changed = false;
  size_t i = 0;
  char32_t cp;
  while (NextCodepoint(utf8, i, cp)) {
    // Checked before each letter, since every insertion brings the text nearer the limit. A full
    // field ends the loop, while a refused letter is only skipped: "1.2.3" typed into an empty
    // DecimalNumber field leaves "1.23".
    if (characterLimit > 0 && Letters(text_) >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(cp, caret_)) continue;
    std::string piece;
    AppendUtf8(piece, cp);
    text_.insert(caret_, piece);
    caret_ += piece.size();
    changed = true;
  }
  // Listeners hear once per call, however many letters went in, and not at all if none did.
  if (changed) Changed();
}

void InputField::OnKey(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) {
        // Erases from the start of the previous codepoint up to the caret, so a multi-byte letter
        // goes as a whole.
        const size_t from = PreviousCodepointStart(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Changed();
      }
      break;
    case Key::Delete:
      if (caret_ < text_.size()) {
        size_t next = caret_;
        char32_t cp;
        NextCodepoint(text_, next, cp);
        text_.erase(caret_, next - caret_);
        Changed();
      }
      break;
    case Key::Left:
      caret_ = PreviousCodepointStart(text_, caret_);
      break;
    case Key::Right:
      if (caret_ < text_.size()) {
        char32_t cp;
        // NextCodepoint advances the offset it is given, here the caret itself; the decoded letter
        // is not needed.
        NextCodepoint(text_, caret_, cp);
      }
      break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    case Key::Enter: DeactivateInputField(); break;
    case Key::Escape:
      // Focus is dropped directly, not through DeactivateInputField, which would call onEndEdit.
      // onValueChanged still fires if the text really goes back to something different.
      focused_ = false;
      if (text_ != original_) {
        text_ = original_;
        caret_ = text_.size();
        Changed();
      }
      break;
  }
}

void InputField::AddCaret(DrawList& out, Color tint) const {
  const Text* t = textComponent.get();
  if (!focused_ || !t || !t->isActiveAndEnabled()) return;
  // Visible for the first half of each blink period, starting at the focus.
  const double phase = std::fmod(out.time_ - focusTime_, 1.0);
  // With focus at 10.0, a draw at 12.3 has phase 0.3 and shows the caret; at 12.7 the phase is 0.7
  // and it is hidden.
  if (phase >= 0.5) return;
  Vec2 bottom;
  float height;
  t->CaretAt(caret_, bottom, height);
  // CaretAt answers in the text component's local space, so the quad needs that object's matrix,
  // not the field's.
  const rt::Mat4 m = t->transform().localToWorld();
  out.AddLocal(m, bottom - Vec2(caretWidth * 0.5f, 0.0f), bottom + Vec2(caretWidth * 0.5f, height), Vec2(0.0f),
               Vec2(1.0f), caretColor * tint, QuadKind::Sprite, {}, nullptr);
}

}  // namespace uikit
