#include "platform/audio/MixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/runtime/Log.h"

namespace audio {
namespace {

// SDL_mixer's calls. The desktop loads the library when a window opens the
// sound: linked in, it and the codec libraries it pulls in (some forty) cost
// every headless start several milliseconds of loading. The page links it.
// Each call is named once, in this list: its member and the library's symbol.
#define RT_MIXER_CALLS(X) \
  X(OpenAudio, Mix_OpenAudio) \
  X(QuerySpec, Mix_QuerySpec) \
  X(AllocateChannels, Mix_AllocateChannels) \
  X(SetPostMix, Mix_SetPostMix) \
  X(HaltChannel, Mix_HaltChannel) \
  X(FreeChunk, Mix_FreeChunk) \
  X(CloseAudio, Mix_CloseAudio) \
  X(QuickLoadRaw, Mix_QuickLoad_RAW) \
  X(Playing, Mix_Playing) \
  X(Volume, Mix_Volume) \
  X(PlayChannelTimed, Mix_PlayChannelTimed) \
  X(Pause, Mix_Pause) \
  X(Resume, Mix_Resume)

struct MixerApi {
#define RT_MIXER_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
  RT_MIXER_CALLS(RT_MIXER_MEMBER)
#undef RT_MIXER_MEMBER
};

// Null (with the reason in `why`) when the library or one of its calls is missing.
const MixerApi* Mixer(std::string& why) {
  static MixerApi api;
  static bool loaded = false;
  static std::string failure;
  if (!loaded) {
    loaded = true;
#ifdef __EMSCRIPTEN__
#define RT_MIXER_LINKED(member, symbol) api.member = &::symbol;
    RT_MIXER_CALLS(RT_MIXER_LINKED)
#undef RT_MIXER_LINKED
#else
    void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");  // kept for the whole run
    if (!lib) {
      failure = SDL_GetError();
    } else {
      const auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
        if (!fn && failure.empty()) failure = std::string("no ") + name + " in SDL_mixer";
      };
#define RT_MIXER_LOADED(member, symbol) get(api.member, #symbol);
      RT_MIXER_CALLS(RT_MIXER_LOADED)
#undef RT_MIXER_LOADED
    }
#endif
  }
  why = failure;
  return failure.empty() ? &api : nullptr;
}
#undef RT_MIXER_CALLS

// Set by Open before any backend exists; every member below runs after it.
const MixerApi* g_mix = nullptr;

int MixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME) + 0.5f);
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(int channels) {
  std::string why;
  g_mix = Mixer(why);
  if (!g_mix) {
    rt::log::Warn("Audio: cannot load SDL_mixer (" + why + "); sound is off");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    rt::log::Warn(std::string("Audio: no audio device (") + SDL_GetError() + "); sound is off");
    return nullptr;
  }
  // Floats: SDL sums float channels without clipping them, which leaves the
  // limiter a mix it can still bring down.
  if (g_mix->OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    rt::log::Warn(std::string("Audio: cannot open the mixer (") + SDL_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  g_mix->QuerySpec(&frequency, &format, &deviceChannels);
  const int allocated = g_mix->AllocateChannels(std::max(1, channels));
  std::unique_ptr<MixerBackend> backend(new MixerBackend(allocated, frequency, format, deviceChannels));
  g_mix->SetPostMix(&MixerBackend::PostMix, backend.get());
  return backend;
}

MixerBackend::MixerBackend(int channels, int frequency, uint16_t format, int deviceChannels)
    : frequency_(frequency), format_(format), deviceChannels_(deviceChannels),
      generations_(static_cast<size_t>(channels), 0), waiting_(static_cast<size_t>(channels)), limiter_(frequency, deviceChannels) {}

void MixerBackend::PostMix(void* self, uint8_t* stream, int bytes) {
  auto& m = *static_cast<MixerBackend*>(self);
  const int channels = std::max(m.deviceChannels_, 1);
  if (m.format_ == AUDIO_F32SYS)
    m.limiter_.Process(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / channels);
  else if (m.format_ == AUDIO_S16SYS)
    m.limiter_.Process(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)) / channels);
}

MixerBackend::~MixerBackend() {
  g_mix->SetPostMix(nullptr, nullptr);
  g_mix->HaltChannel(-1);
  for (auto& [clip, c] : chunks_) g_mix->FreeChunk(c.chunk);  // quick-loaded: our buffer is ours to free
  chunks_.clear();
  g_mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.shared().get()); it != chunks_.end()) return it->second.chunk;
  // Usually made ahead on a worker; otherwise made here, the first time it plays.
  const bool ahead = clip.shared()->made();
  const uint64_t before = SDL_GetPerformanceCounter();
  const audio::Pcm* data = clip.pcm();
  const double ms = static_cast<double>(SDL_GetPerformanceCounter() - before) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  char line[160];
  std::snprintf(line, sizeof line, "Audio: first play of \"%s\" (%s, %.1f ms)", data->name.c_str(),
                ahead ? "made ahead" : "made or waited for now", ms);
  rt::log::Info(line);

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, data->sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    rt::log::Warn(std::string("Audio: cannot convert clip \"") + data->name + "\": " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.keep = clip.shared();
  const size_t bytes = data->samples.size() * sizeof(int16_t);
  c.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(c.pcm.data(), data->samples.data(), bytes);
  size_t length = bytes;
  if (cvt.needed) {
    cvt.buf = c.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      rt::log::Warn(std::string("Audio: cannot convert clip \"") + data->name + "\": " + SDL_GetError());
      return nullptr;
    }
    length = static_cast<size_t>(cvt.len_cvt);
  }
  c.pcm.resize(length);
  c.chunk = g_mix->QuickLoadRaw(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  chunks_.emplace(clip.shared().get(), std::move(c));  // moving the vector keeps its buffer where the chunk points
  return chunk;
}

Voice MixerBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (!clip.valid()) return {};
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return {};
  const int count = static_cast<int>(generations_.size());
  for (int ch = 0; ch < count; ++ch) {
    const size_t index = static_cast<size_t>(ch);
    if (g_mix->Playing(ch) || waiting_[index].chunk) continue;
    // The volume is set before the channel starts, so nothing is heard louder first.
    g_mix->Volume(ch, MixVolume(volume));
    if (paused_)
      waiting_[index] = Waiting{chunk, loop};  // starts from its start on the resume
    else if (g_mix->PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0)
      return {};
    uint32_t& gen = generations_[static_cast<size_t>(ch)];
    ++gen;
    return Voice{static_cast<uint32_t>(ch + 1), gen};
  }
  return {};  // every channel busy: this sound is dropped
}

bool MixerBackend::Owns(Voice voice) const {
  return voice.slot != 0 && voice.slot <= generations_.size() && generations_[voice.slot - 1] == voice.generation;
}

void MixerBackend::Stop(Voice voice) {
  if (!Owns(voice)) return;
  waiting_[voice.slot - 1] = Waiting{};
  g_mix->HaltChannel(static_cast<int>(voice.slot - 1));
}

void MixerBackend::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) g_mix->Volume(static_cast<int>(voice.slot - 1), MixVolume(volume));
}

void MixerBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    g_mix->Pause(-1);
    return;
  }
  g_mix->Resume(-1);
  for (size_t ch = 0; ch < waiting_.size(); ++ch) {
    Waiting& w = waiting_[ch];
    if (w.chunk) g_mix->PlayChannelTimed(static_cast<int>(ch), w.chunk, w.loop ? -1 : 0, -1);
    w = Waiting{};
  }
}

bool MixerBackend::IsPlaying(Voice voice) const {
  return Owns(voice) && (waiting_[voice.slot - 1].chunk || g_mix->Playing(static_cast<int>(voice.slot - 1)) != 0);
}

}  // namespace audio
