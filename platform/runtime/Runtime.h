#pragma once
// The runtime: owns every scene object, runs the frame, hosts sequences and
// delayed calls, builds objects from named templates and holds the game's one
// random generator.
//
// One frame (Frame()):
//   1. Input hooks.
//   2. Start() of components that became active since the last frame.
//   3. While the accumulated scaled time holds a fixed step (0.02 s): FixedUpdate
//      of every active component in creation order; AfterFixedUpdate hooks
//      (navigation); Physics hooks (kinematic moves, trigger contacts); then
//      sequences waiting for the next fixed step resume.
//   4. Pointer hooks; Update of every active component; sequences whose wait is
//      over resume; due delayed calls run.
//   5. LateFrame hooks (camera rig) and Render hooks.
//   6. Sequences waiting for the end of the frame resume; destroyed objects are freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Time.h"

namespace rt {

enum class Phase : uint8_t { Input, AfterFixedUpdate, Physics, Pointer, LateFrame, Render, Count };

// A template: a named recipe that fills a fresh root object with its
// components, configuration and children.
using Recipe = std::function<void(GameObject& root)>;

class Runtime {
 public:
  explicit Runtime(uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime whose frame is running (or the last one created); for code
  // without a component at hand, like the sequence waits.
  static Runtime* Current();

  // --- Objects ---
  // A new, active root object in the current scene.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Deactivates the object at once, runs OnDisable/OnDestroy, makes every
  // reference to it and its subtree read as empty; memory is released at the
  // end of the frame.
  void Destroy(GameObject& object);
  GameObject* Find(std::string_view name) const;  // first live object with that name
  size_t ObjectCount() const { return objects_.size(); }

  // --- Templates ---
  void RegisterTemplate(std::string name, Recipe recipe);
  // Builds the template under `parent`, keeping its local placement. Creation
  // and activation calls run before this returns when the result is active in
  // the scene. Returns nullptr for an unknown name.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool active = true);

  // --- Scenes ---
  // Objects created from now on belong to a new scene; objects of earlier
  // scenes are destroyed by UnloadScenesBefore, except those kept.
  int BeginScene();
  int currentScene() const { return currentScene_; }
  void UnloadScenesBefore(int sceneId);
  void KeepAcrossLoads(GameObject& root);

  // --- Time and frames ---
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // Runs one frame with `realDeltaSeconds` of real time.
  void Frame(float realDeltaSeconds);  // Time::framesPerFrame frames of this length
  // Headless clock: frames of 1/60 s.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(kHeadlessFrame);
  }
  void RunSeconds(float seconds);  // headless frames until `seconds` of real time passed

  // Hooks for the platform layers (navigation, physics, pointer, camera, render).
  using Hook = std::function<void(Runtime&)>;
  int AddHook(Phase phase, Hook hook);
  void RemoveHook(int id);

  // --- Services hung off the runtime ---
  // One object per type that the game of this runtime shares (its worlds, its
  // settings, the scene's services), so nothing of one game reaches the next.
  // They are freed after the scene objects, newest first.
  template <class T>
  T* Find() const {
    for (const ServiceEntry& s : services_)
      if (s.key == ServiceKey<T>()) return static_cast<T*>(s.object.get());
    return nullptr;
  }
  // This runtime's T, or `fallback` when none was set.
  template <class T>
  T& FindOr(T& fallback) const {
    T* set = Find<T>();
    return set ? *set : fallback;
  }
  // Sets this runtime's T, replacing any earlier one; nullptr removes it.
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    ProvideEntry(ServiceKey<T>(), std::shared_ptr<void>(std::move(service)));
  }
  // This runtime's T, made by `make()` (a std::shared_ptr<T>) on first use.
  template <class T, class Make>
  T& FindOrMake(Make make) {
    if (T* existing = Find<T>()) return *existing;
    std::shared_ptr<T> made = make();
    T& out = *made;
    Provide<T>(std::move(made));
    return out;
  }

  // --- Sequences (used through Component) ---
  SequenceId StartSequence(Component& host, Sequence sequence);
  void StopSequence(SequenceId id);
  void StopSequences(const Component& host);
  size_t SequenceCount(const Component& host) const;
  void ScheduleCall(Component& host, float seconds, void (*thunk)(Component&));
  void CancelCalls(const Component& host);

  // Pre-sizes the per-step containers (sequences, calls) so that a running
  // battle never grows them.
  void Reserve(size_t sequences, size_t calls);
  // Counter of resume passes; the waits record it to resume in a later pass.
  uint64_t resumePass() const { return passCounter_; }

 private:
  friend class GameObject;
  friend class Component;
  struct RunningSequence {
    Sequence::Handle handle;
    Component* host;
    Handle hostHandle;
    SequenceId id;
    bool running = false;    // inside resume(): cannot be destroyed now
    bool cancelled = false;  // remainder must never run
  };
  struct DelayedCall {
    Component* host;
    Handle hostHandle;
    void (*thunk)(Component&);
    double dueAt;
    uint64_t frame;  // frame it was scheduled in: it runs in a later one
  };
  struct ServiceEntry {
    const void* key;
    std::shared_ptr<void> object;
  };
  // One address per type: the key of its service slot.
  template <class T>
  static const void* ServiceKey() {
    static constexpr char key = 0;
    return &key;
  }
  void ProvideEntry(const void* key, std::shared_ptr<void> object);

  struct HookEntry {
    int id;
    Hook hook;
    bool removed = false;  // a hook may remove itself while it runs: freed later
  };

  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void QueueStart(Component& c);
  // An activated component joins the list the every-step calls walk.
  void AddStepping(Component& c);
  // A component deactivated or rested: the list is swept at the frame's end.
  void StepListChanged() { steppingDirty_ = true; }
  void RunStarts();
  void OneFrame(float realDeltaSeconds);
  void FixedStep();
  void ResumeWaiting(WaitKind kind);
  void Resume(size_t index);
  void SweepSequences();
  void RunDueCalls();
  void RunHooks(Phase phase);
  void FreeDestroyed();
  void DestroyRecursive(GameObject& object);

  Time time_;
  Random random_;
  double accumulator_ = 0.0;
  int currentScene_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t nextSequenceId_ = 1;
  int nextHookId_ = 1;
  bool inFrame_ = false;
  uint64_t passCounter_ = 0;
  int passDepth_ = 0;
  bool tearingDown_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<Component*> components_;  // creation order; null where removed
  bool componentsDirty_ = false;
  // Components that are or were active since the last frame end, in creation
  // order: the every-step calls walk these instead of every component (a
  // battle holds a few hundred active among thousands pooled or hidden).
  // Inactive ones leave at the end of the frame. One list for the fixed
  // steps and one for the frames: a component whose class does not define
  // that call leaves its list after the first (most of a unit's components
  // define one of the two, or none).
  std::vector<Component*> fixedStepping_;
  std::vector<Component*> frameStepping_;
  static constexpr size_t kNotStepping = static_cast<size_t>(-1);
  // A component's cache hints ahead of its call in a step walk.
  static void Hint(const Component& c) {
    if (c.active_ && c.started_) c.PrefetchStep();
  }
  size_t fixedAt_ = kNotStepping;  // index of the component being called
  size_t frameAt_ = kNotStepping;
  bool steppingDirty_ = false;
  std::vector<Component*> pendingStarts_;
  std::vector<RunningSequence> sequences_;
  std::vector<DelayedCall> calls_;
  // Boxed so that a hook added while hooks run never moves the running one.
  std::vector<std::unique_ptr<HookEntry>> hooks_[static_cast<size_t>(Phase::Count)];
  std::unordered_map<std::string, Recipe> templates_;
  std::vector<ServiceEntry> services_;
};

// A service the caller keeps alive for as long as the runtime may use it,
// handed to Provide without giving the runtime a share of it.
template <class T>
std::shared_ptr<T> Unowned(T& service) {
  return std::shared_ptr<T>(std::shared_ptr<T>(), &service);
}

}  // namespace rt
