/*
 * Declares one drawing function per sprite, each returning its Sprite by value. SpriteLibrary's
 * constructor enters them in its name table, wrapping those that take a bool, and Find calls one
 * when its sprite is first requested.
 */
#pragma once
// The individual sprite drawings behind SpriteLibrary.
#include "art/Sprites.h"

namespace art::detail {

Sprite DrawPanel();
Sprite DrawRoundButton();
Sprite DrawPillButton();
Sprite DrawCoin();
Sprite DrawGem();
Sprite DrawBadge();
Sprite DrawCheck();
Sprite DrawClose();
Sprite DrawGear();
Sprite DrawCards();
Sprite DrawHand();
Sprite DrawJoystickBase();
Sprite DrawJoystickKnob();
Sprite DrawWheel();
Sprite DrawWheelPointer();
Sprite DrawBarCell(bool filled);
Sprite DrawLock();
Sprite DrawStar();
Sprite DrawBurst();
Sprite DrawWheelGlow();
Sprite DrawParticle();
Sprite DrawShadow();
Sprite DrawSlot(bool dotted);
// Battle interface (BattleSprites.cpp).
Sprite DrawHealthIcon();
Sprite DrawDamageIcon();
Sprite DrawMarkerArrow();
Sprite DrawHealthBar();
Sprite DrawEdgeGlow();

}  // namespace art::detail
