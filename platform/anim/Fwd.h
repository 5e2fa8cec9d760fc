#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace anim {
class Animator;
}  // namespace anim
