#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace render {
class FrameTarget;
struct RenderStats;
class Renderer;
class Window;
}  // namespace render
