#pragma once
// A list of listeners called in the order they were added. Listeners may add
// or remove listeners (their own included) while the event runs: a removed
// listener is not called any more, an added one waits for the next Invoke.
// A listener may even destroy the event's owner: the runtime frees objects
// only at the end of a frame, and should the event itself go while it runs,
// the remaining listeners are skipped.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace uikit {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  ~Event() { *alive_ = false; }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for RemoveListener; ids start at one so zero means "none".
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.id = 0;  // tombstone: swept when no Invoke is running
    Sweep();
  }

  void Invoke(Args... args) {
    const std::shared_ptr<bool> alive = alive_;
    ++depth_;
    const size_t count = listeners_.size();  // listeners added meanwhile wait
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].id == 0) continue;
      // A copy, so that a listener removing itself does not destroy the callable it runs in.
      Listener call = listeners_[i].call;
      call(args...);
      if (!*alive) return;  // destroyed by the listener: touch nothing of it
    }
    --depth_;
    Sweep();
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  void Sweep() {
    if (depth_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int depth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace uikit
