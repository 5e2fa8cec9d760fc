#pragma once

#include "art/Fwd.h"
#include "platform/runtime/Fwd.h"
// The game's sound effects, played through the audio manager's sound source
// (so the "sound" setting mutes them with the rest). Each effect is kept from
// piling up: a big battle fires far more shots a second than anyone can hear,
// so a new one within the effect's spacing is dropped, and so is one while
// the effect already sounds with as many voices as it may have.

namespace game {

enum class Sfx { TankShot, HeliGun, Explosion, Merge, Purchase, Coin, WheelTick, Click, Win, Lose, Count };

// Through the audio manager of `runtime`; its voices and spacing are that game's own.
void PlaySfx(rt::Runtime& runtime, Sfx effect);
// How many of `effect` may sound at once.
int SfxVoiceLimit(Sfx effect);

// The reward wheel's pointer at `degrees` (its rotation about the screen's
// axis): a tick each time it passes into another sector.
void TickWheel(rt::Runtime& runtime, float degrees);

// The synthesised clips, made once for the process and shared by the scene's
// music and the effects.
const art::ClipLibrary& SharedClips();

}  // namespace game
