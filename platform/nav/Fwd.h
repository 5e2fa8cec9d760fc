#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace nav {
class NavAgent;
class NavWorld;
}  // namespace nav
