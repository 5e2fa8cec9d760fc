#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace art {
class ClipLibrary;
}  // namespace art
