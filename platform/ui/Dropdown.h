#pragma once
// A drop-down choice. A click opens a list of the options below it (above it
// when there is no room below) on top of everything else on its canvas; a
// click on an option picks it and closes the list; a click anywhere else
// closes it unchanged. Picking a different option notifies the listeners
// with its index (0-based).
#include <string>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Selectable.h"

namespace uikit {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Event<int> onValueChanged;
  rt::Ref<Text> captionText;  // shows the chosen option

  // Look of the list.
  float itemHeight = 90.0f;  // canvas units
  float itemFontSize = 40.0f;
  std::string listSprite, itemSprite;
  Color listColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color itemColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color selectedItemColor{0.80f, 0.88f, 1.0f, 1.0f};
  Color itemTextColor{0.15f, 0.15f, 0.15f, 1.0f};

  int value() const { return value_; }
  // Clamped to the options; notifies only on a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Writes the chosen option into the caption (after editing `options`).
  void RefreshShownValue();

  bool isExpanded() const;
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent& e) override;
  // A click on the list (index of the option) or on the blocker around it (-1).
  void OnListClick(int index);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DestroyList();
  int Clamp(int index) const;
  int value_ = 0;
  rt::Ref<rt::GameObject> list_, blocker_;
};

}  // namespace uikit
