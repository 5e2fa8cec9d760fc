#pragma once
// The animation pose of a renderable (internal to platform/render).
#include "platform/render/Renderer.h"
#include "platform/runtime/Math.h"
#include "platform/view/Fwd.h"

namespace render {

struct PosedResult {
  rt::Mat4 model;
  float glow = 0.0f;  // extra unlit share (a blinking highlight)
};

// The world matrix to draw `r` with: its resting world matrix `rest`, moved by
// the pose of its pose source when it has one. Advances a rotor's spin by
// `deltaTime` seconds.
PosedResult Posed(view::Renderable& r, const rt::Mat4& rest, const PoseScale& scale, float deltaTime);

}  // namespace render
