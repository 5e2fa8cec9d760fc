#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace uikit {

void Image::Populate(DrawList& out, const rt::Mat4& toScreen, Color tint) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const Color c = color * tint;
  Vec2 lo = r.min, hi = r.max();

  switch (type) {
    case Type::Simple:
      out.AddLocal(toScreen, lo, hi, Vec2(0.0f), Vec2(1.0f), c, QuadKind::Sprite, sprite, nullptr);
      return;

    case Type::Filled: {
      const float f = rt::Clamp01(fillAmount);
      if (f <= 0.0f) return;
      // The picture is cut, not squeezed: the uv shrink with the rectangle.
      Vec2 uvTL(0.0f), uvBR(1.0f);
      if (fillMethod == FillMethod::Horizontal) {
        if (fillFromEnd) {
          lo.x = hi.x - r.size.x * f;
          uvTL.x = 1.0f - f;
        } else {
          hi.x = lo.x + r.size.x * f;
          uvBR.x = f;
        }
      } else {
        // Image rows run top-down, so the bottom of the rectangle is v = 1.
        if (fillFromEnd) {
          lo.y = hi.y - r.size.y * f;
          uvBR.y = f;
        } else {
          hi.y = lo.y + r.size.y * f;
          uvTL.y = 1.0f - f;
        }
      }
      out.AddLocal(toScreen, lo, hi, uvTL, uvBR, c, QuadKind::Sprite, sprite, nullptr);
      return;
    }

    case Type::Sliced: {
      // Borders larger than the rectangle shrink in proportion, as a small
      // rounded button would otherwise turn inside out.
      Vec2 b0(border.x, border.y), b1(border.z, border.w);
      const Vec2 total = b0 + b1;
      for (int a = 0; a < 2; ++a)
        if (total[a] > r.size[a] && total[a] > 0.0f) {
          const float k = r.size[a] / total[a];
          b0[a] *= k;
          b1[a] *= k;
        }
      const float xs[4] = {lo.x, lo.x + b0.x, hi.x - b1.x, hi.x};
      const float ys[4] = {lo.y, lo.y + b0.y, hi.y - b1.y, hi.y};
      // uv in image order: u left to right, v top to bottom.
      const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
      const float vs[4] = {1.0f, 1.0f - uvBorder.y, uvBorder.w, 0.0f};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
          out.AddLocal(toScreen, Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j + 1]), Vec2(us[i], vs[j + 1]),
                       Vec2(us[i + 1], vs[j]), c, QuadKind::Sprite, sprite, nullptr);
        }
      return;
    }
  }
}

}  // namespace uikit
