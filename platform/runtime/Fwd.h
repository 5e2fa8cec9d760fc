#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace rt {
class Component;
class GameObject;
class Runtime;
class Transform;
}  // namespace rt
