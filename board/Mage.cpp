/*
 * Deals a mage's hit, sets a pooled projectile at the anchor if there is one, and drifts the idle
 * pose between variants. A blend may begin at the start and again at each clip event that asks for
 * one.
 */
#include "board/Mage.h"

#include "core/ObjectPooling.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"

namespace game {

void Mage::Start() { ChangeIdleState(); }

void Mage::AttackVFX() {
  ApplyHit(damage);
  rt::Transform* anchor = projectileAnchor.get();
  if (!anchor) return;
  ObjectPooling* pool = ObjectPooling::Find(runtime());
  rt::GameObject* projectile = pool ? pool->GetObject(projectileTemplate, true) : nullptr;
  if (!projectile) return;
  projectile->transform().SetRotation(transform().rotation());
  projectile->transform().SetPosition(anchor->position());
}

void Mage::ChangeIdleState() {
  rt::Random& random = runtime().random();
  // About half of the calls leave the idle pose as it is.
  if (random.Range(0.0f, 100.0f) < 50.0f) return;
  const int k = random.Range(0, idleAnimationCount);
  StartSequence(ChangeIdleStateDelay(static_cast<float>(k) * 0.25f));
}

rt::Sequence Mage::ChangeIdleStateDelay(float newFloat) {
  float value = anim ? anim->GetFloat("IdleState") : 0.0f;
  // The value moves by 0.05 per second of fixed steps, so going from 0 to 0.25 takes about five
  // seconds. MoveTowards lands exactly on its goal, which makes the equality test a sound end.
  for (;;) {
    // The sequence resumes once per fixed step, so each pass covers one step.
    value = rt::MoveTowards(value, newFloat, 0.05f * rt::Time::kFixedStep);
    if (anim) anim->SetFloat("IdleState", value);
    if (value == newFloat) co_return;
    co_await rt::NextFixedStep{};
  }
}

void Mage::OnAnimationEvent(std::string_view name) {
  if (name == "ChangeIdleState")
    ChangeIdleState();
  else
    Entity::OnAnimationEvent(name);
}

}  // namespace game
