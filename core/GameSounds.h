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

// The synthesised clips, one library for the process, shared by the scene's
// music and the effects. A game without sound only reads their lengths and
// never makes the samples.
const art::ClipLibrary& SharedClips();
// For a game with sound: makes every clip's samples on worker threads, so
// that none is made on the main thread when it first plays.
void MakeClipsAhead();
// Where there are no worker threads (the page): makes one more clip, false
// once all are made or taken.
bool MakeNextClip();

}  // namespace game
