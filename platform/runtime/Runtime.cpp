// Sections: construction - objects - templates - scenes - components - frame
// (fixed steps, hooks) - sequences - delayed calls.
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace rt {
namespace {
Runtime* g_current = nullptr;

// The step lists point at components scattered over the heap, and in a big
// battle nearly every call starts with a cache miss on its component: ask for
// the ones a few places ahead while this one runs. Only a hint to the cache.
constexpr size_t kPrefetchAhead = 4;
inline void PrefetchAhead(const std::vector<Component*>& list, size_t at) {
  if (at + kPrefetchAhead < list.size()) {
    const char* c = reinterpret_cast<const char*>(list[at + kPrefetchAhead]);
    __builtin_prefetch(c);
    __builtin_prefetch(c + 64);
  }
}
// The component's own hints go out nearer, once its first bytes are there.
constexpr size_t kHintAhead = 2;
}  // namespace

Runtime* Runtime::Current() { return g_current; }

Runtime::Runtime(uint64_t seed) : random_(seed) {
  g_current = this;
  sequences_.reserve(256);
  calls_.reserve(256);
  pendingStarts_.reserve(256);
  components_.reserve(1024);
  fixedStepping_.reserve(1024);
  frameStepping_.reserve(1024);
}

Runtime::~Runtime() {
  tearingDown_ = true;
  Runtime* previous = g_current;
  g_current = this;
  // No game callbacks at tear-down: sequences and calls are dropped, then the
  // objects are freed, newest first, so that later objects never outlive what
  // they were built on.
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
  calls_.clear();
  // Remembered component lookups would outlive the components reset here.
  for (auto& o : objects_) o->ForgetLookups(true);
  for (auto& o : graveyard_) o->ForgetLookups(true);
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    GameObject& o = **it;
    for (auto c = o.components_.rbegin(); c != o.components_.rend(); ++c) c->reset();
  }
  objects_.clear();
  graveyard_.clear();
  // Newest first; each leaves the list before it is freed, so a service that
  // looks another up while it goes never sees itself half gone.
  while (!services_.empty()) {
    std::shared_ptr<void> last = std::move(services_.back().object);
    services_.pop_back();
    last.reset();
  }
  g_current = previous == this ? nullptr : previous;
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.sceneId_ = currentScene_;
  if (parent) {
    parent->children_.push_back(&o.transform_);
    o.transform_.parent_ = parent;
    if (parent->isInterface()) {
      o.transform_.MarkInterface();
      Transform::InterfaceChanged();
    }
  }
  o.RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
  return o;
}

void Runtime::DestroyRecursive(GameObject& o) {
  for (size_t i = 0; i < o.transform_.children().size(); ++i)
    DestroyRecursive(o.transform_.children()[i]->gameObject());
  for (auto& c : o.components_) {
    if (c->awoken_ && c->IsAlive()) c->OnDestroy();
    UnregisterComponent(*c);
    c->Kill();
  }
  o.transform_.Kill();
  o.Kill();
}

void Runtime::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  // Mark the subtree first so that OnDisable sees a consistent world.
  std::vector<GameObject*> subtree;
  subtree.push_back(&object);
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
  object.destroyed_ = true;
  object.RefreshActive(false);
  for (GameObject* g : subtree) g->destroyed_ = true;
  DestroyRecursive(object);
  if (Transform* p = object.transform_.parent()) p->DetachChild(&object.transform_);
  const uint32_t before = object.transform_.version();
  object.transform_.parent_ = nullptr;
  ++Transform::hierarchyChanges_;
  object.transform_.version_ = before + 1u;
  // Ownership moves to the graveyard; memory goes at the end of the frame.
  for (auto it = objects_.begin(); it != objects_.end();) {
    if ((*it)->destroyed_) {
      graveyard_.push_back(std::move(*it));
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
  // Memory is released at the end of a frame, never here: the caller may be a
  // listener of the object being destroyed.
}

GameObject* Runtime::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name() == name) return o.get();
  return nullptr;
}

// ---------------------------------------------------------------- templates

void Runtime::RegisterTemplate(std::string name, Recipe recipe) { templates_[std::move(name)] = std::move(recipe); }

GameObject* Runtime::Instantiate(std::string_view templateName, Transform* parent, bool active) {
  auto it = templates_.find(std::string(templateName));
  if (it == templates_.end()) return nullptr;
  // Built inactive so that no component wakes before its siblings are configured.
  objects_.push_back(std::make_unique<GameObject>(*this, std::string(templateName)));
  GameObject& root = *objects_.back();
  root.sceneId_ = currentScene_;
  root.activeSelf_ = false;
  if (parent) {
    parent->children_.push_back(&root.transform_);
    root.transform_.parent_ = parent;
  }
  it->second(root);
  root.SetActive(active);
  return &root;
}

// ---------------------------------------------------------------- scenes

int Runtime::BeginScene() { return ++currentScene_; }

void Runtime::UnloadScenesBefore(int sceneId) {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent() && o->sceneId_ < sceneId && !o->kept_) roots.push_back(o.get());
  for (GameObject* r : roots) Destroy(*r);
}

void Runtime::KeepAcrossLoads(GameObject& root) {
  if (Transform* p = root.transform_.parent()) (void)p, root.transform_.SetParent(nullptr, true);
  root.kept_ = true;
}

// ---------------------------------------------------------------- components

void Runtime::RegisterComponent(Component& c) {
  c.serial_ = nextSerial_++;
  components_.push_back(&c);
}

void Runtime::UnregisterComponent(Component& c) {
  StopSequences(c);
  CancelCalls(c);
  for (auto& p : components_)
    if (p == &c) {
      p = nullptr;
      componentsDirty_ = true;
      break;
    }
  for (auto& p : pendingStarts_)
    if (p == &c) p = nullptr;
}

void Runtime::QueueStart(Component& c) { pendingStarts_.push_back(&c); }

void Runtime::AddStepping(Component& c) {
  const auto join = [&c](std::vector<Component*>& list, size_t& walkAt) {
    auto it = std::upper_bound(list.begin(), list.end(), c.serial_,
                               [](uint64_t serial, const Component* x) { return serial < x->serial_; });
    const size_t at = static_cast<size_t>(it - list.begin());
    list.insert(it, &c);
    // Joining behind the walk's position waits for the next walk, joining
    // ahead is reached in this one: as a walk over every component in
    // creation order.
    if (walkAt != kNotStepping && at <= walkAt) ++walkAt;
  };
  // Deactivated and active again within the frame: kept its place.
  if (!c.inFixedList_ && !c.noFixedUpdate_) {
    c.inFixedList_ = true;
    join(fixedStepping_, fixedAt_);
  }
  if (!c.inFrameList_ && !c.noUpdate_) {
    c.inFrameList_ = true;
    join(frameStepping_, frameAt_);
  }
}

void Runtime::RunStarts() {
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    c->startQueued_ = false;
    if (!c->active_ || c->started_) continue;  // queued again on its next activation
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

// ---------------------------------------------------------------- frame

void Runtime::RunSeconds(float seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / kHeadlessFrame - 1e-4f));
  RunFrames(frames);
}

void Runtime::Frame(float realDeltaSeconds) {
  // Read once: a change made during these frames applies from the next call.
  const int frames = std::max(1, time_.framesPerFrame);
  for (int i = 0; i < frames; ++i) OneFrame(realDeltaSeconds);
}

void Runtime::OneFrame(float realDeltaSeconds) {
  g_current = this;
  inFrame_ = true;
  if (!(realDeltaSeconds > 0.0f)) realDeltaSeconds = 0.0f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.unscaledTime += realDeltaSeconds;
  const float scale = std::max(0.0f, time_.timeScale);
  const float scaled = std::min(realDeltaSeconds * scale, Time::kMaxFrameTime);
  time_.frameDeltaTime = scaled;
  time_.deltaTime = scaled;
  time_.time += scaled;

  RunHooks(Phase::Input);
  RunStarts();

  accumulator_ += scaled;
  // The small slack keeps 1/60 s frames from losing a step to rounding.
  while (accumulator_ + 1e-7 >= Time::kFixedStep) {
    accumulator_ -= Time::kFixedStep;
    FixedStep();
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  time_.deltaTime = scaled;
  RunHooks(Phase::Pointer);
  for (frameAt_ = 0; frameAt_ < frameStepping_.size(); ++frameAt_) {
    PrefetchAhead(frameStepping_, frameAt_);
    if (frameAt_ + kHintAhead < frameStepping_.size()) Hint(*frameStepping_[frameAt_ + kHintAhead]);
    Component* c = frameStepping_[frameAt_];
    if (c->active_ && c->started_) c->Update();
  }
  frameAt_ = kNotStepping;
  ResumeWaiting(WaitKind::Frame);
  RunDueCalls();
  RunHooks(Phase::LateFrame);
  RunHooks(Phase::Render);
  ResumeWaiting(WaitKind::EndOfFrame);
  inFrame_ = false;
  FreeDestroyed();
}

void Runtime::FixedStep() {
  ++time_.fixedStepCount;
  time_.fixedTime += Time::kFixedStep;
  time_.inFixedStep = true;
  time_.deltaTime = Time::kFixedStep;
  for (fixedAt_ = 0; fixedAt_ < fixedStepping_.size(); ++fixedAt_) {
    PrefetchAhead(fixedStepping_, fixedAt_);
    if (fixedAt_ + kHintAhead < fixedStepping_.size()) Hint(*fixedStepping_[fixedAt_ + kHintAhead]);
    Component* c = fixedStepping_[fixedAt_];
    if (c->active_ && c->started_) c->FixedUpdate();
  }
  fixedAt_ = kNotStepping;
  RunHooks(Phase::AfterFixedUpdate);
  RunHooks(Phase::Physics);
  ResumeWaiting(WaitKind::FixedStep);
  time_.inFixedStep = false;
}

void Runtime::FreeDestroyed() {
  if (componentsDirty_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    componentsDirty_ = false;
  }
  // Before the graveyard goes: destroyed components are inactive and leave
  // here, with those that rest. Only after a frame in which one did.
  if (steppingDirty_) {
    const auto stays = [](const Component* c) { return c->active_ && c->IsAlive() && !c->resting_; };
    std::erase_if(fixedStepping_, [&](Component* c) {
      if (stays(c) && !c->noFixedUpdate_) return false;
      c->inFixedList_ = false;
      return true;
    });
    std::erase_if(frameStepping_, [&](Component* c) {
      if (stays(c) && !c->noUpdate_) return false;
      c->inFrameList_ = false;
      return true;
    });
    steppingDirty_ = false;
  }
  SweepSequences();
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.host == nullptr; }),
               calls_.end());
  graveyard_.clear();
  for (auto& list : hooks_)
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return h->removed; }), list.end());
}

int Runtime::AddHook(Phase phase, Hook hook) {
  const int id = nextHookId_++;
  hooks_[static_cast<size_t>(phase)].push_back(std::make_unique<HookEntry>(HookEntry{id, std::move(hook)}));
  return id;
}

void Runtime::ProvideEntry(const void* key, std::shared_ptr<void> object) {
  std::shared_ptr<void> old;
  for (auto it = services_.begin(); it != services_.end(); ++it)
    if (it->key == key) {
      old = std::move(it->object);
      services_.erase(it);
      break;
    }
  if (object) services_.push_back({key, std::move(object)});
  // `old` is freed here, once the list no longer holds it.
}

void Runtime::RemoveHook(int id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h->id == id) h->removed = true;
}

void Runtime::RunHooks(Phase phase) {
  auto& list = hooks_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    HookEntry* h = list[i].get();
    if (!h->removed && h->hook) h->hook(*this);
  }
}

void Runtime::Reserve(size_t sequences, size_t calls) {
  sequences_.reserve(sequences);
  calls_.reserve(calls);
}

// ---------------------------------------------------------------- sequences

SequenceId Runtime::StartSequence(Component& host, Sequence sequence) {
  if (!sequence.valid()) return {};
  if (!host.active_) {
    log::Warn("Sequence not started: its host '" + host.gameObject().name() + "' is inactive");
    return {};
  }
  const SequenceId id{nextSequenceId_++};
  sequences_.push_back(RunningSequence{sequence.Release(), &host, host.handle(), id});
  Resume(sequences_.size() - 1);
  return id;
}

void Runtime::Resume(size_t index) {
  Sequence::Handle h = sequences_[index].handle;
  Runtime* previous = g_current;
  g_current = this;
  sequences_[index].running = true;
  h.promise().wait = WaitKind::None;
  ++passDepth_;
  h.resume();
  --passDepth_;
  g_current = previous ? previous : this;
  // The vector may have grown during resume(): index again.
  RunningSequence& s = sequences_[index];
  s.running = false;
  if (s.cancelled || h.promise().finished) {
    h.destroy();
    s.handle = {};
    s.host = nullptr;
  }
}

void Runtime::ResumeWaiting(WaitKind kind) {
  const uint64_t pass = ++passCounter_;
  const size_t count = sequences_.size();  // sequences started during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    RunningSequence& s = sequences_[i];
    if (!s.handle || s.cancelled || s.running) continue;
    const auto& p = s.handle.promise();
    bool due = false;
    switch (kind) {
      case WaitKind::FixedStep:
        due = p.wait == WaitKind::FixedStep && p.waitStamp < pass;
        break;
      case WaitKind::Frame:
        due = (p.wait == WaitKind::Frame && p.waitStamp < time_.frameCount) ||
              (p.wait == WaitKind::Seconds && p.waitStamp < time_.frameCount && time_.time + 1e-9 >= p.resumeAt);
        break;
      case WaitKind::EndOfFrame:
        due = p.wait == WaitKind::EndOfFrame && p.waitStamp < pass;
        break;
      default:
        break;
    }
    if (due) Resume(i);
  }
  if (passDepth_ == 0) SweepSequences();
}

void Runtime::SweepSequences() {
  if (passDepth_ != 0) return;
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const RunningSequence& s) { return !s.handle; }),
                   sequences_.end());
}

void Runtime::StopSequence(SequenceId id) {
  for (auto& s : sequences_) {
    if (s.id != id || !s.handle) continue;
    if (s.running) {
      s.cancelled = true;
    } else {
      s.handle.destroy();
      s.handle = {};
      s.host = nullptr;
    }
  }
}

void Runtime::StopSequences(const Component& host) {
  if (tearingDown_) return;
  for (auto& s : sequences_) {
    if (s.host != &host || !s.handle) continue;
    if (s.running) {
      s.cancelled = true;  // it ends at its next wait; its remainder never resumes
    } else {
      s.handle.destroy();
      s.handle = {};
      s.host = nullptr;
    }
  }
}

size_t Runtime::SequenceCount(const Component& host) const {
  size_t n = 0;
  for (auto& s : sequences_)
    if (s.host == &host && s.handle && !s.cancelled) ++n;
  return n;
}

// ---------------------------------------------------------------- delayed calls

void Runtime::ScheduleCall(Component& host, float seconds, void (*thunk)(Component&)) {
  if (!host.active_) return;
  calls_.push_back(DelayedCall{&host, host.handle(), thunk, time_.time + static_cast<double>(seconds), time_.frameCount});
}

void Runtime::CancelCalls(const Component& host) {
  if (tearingDown_) return;
  for (auto& c : calls_)
    if (c.host == &host) c.host = nullptr;
}

void Runtime::RunDueCalls() {
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    DelayedCall& c = calls_[i];
    if (!c.host || c.frame >= time_.frameCount || time_.time + 1e-9 < c.dueAt) continue;
    Component* host = c.host;
    auto thunk = c.thunk;
    c.host = nullptr;
    if (registry::IsAlive(c.hostHandle) && host->active_) thunk(*host);
  }
}

}  // namespace rt
