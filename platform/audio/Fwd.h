#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace audio {
class AudioSource;
}  // namespace audio
