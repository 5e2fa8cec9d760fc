#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace view {
class Camera;
struct Image;
class MeshLibrary;
class Renderable;
class TextureLibrary;
class VirtualCamera;
}  // namespace view
