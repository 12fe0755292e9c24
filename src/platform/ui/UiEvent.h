#pragma once
// UiEvent: the listener list behind a widget's notifications (Button::onClick,
// ScrollRect::onValueChanged, InputField::onEndEdit). Listeners may add or remove listeners
// while it is being invoked: the walk runs over a snapshot, and removed ones are skipped.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Quorrel::Platform {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(listener), true});
    entries_.push_back(entry);
    return entry->id;
  }
  void RemoveListener(int id) {
    for (auto& e : entries_)
      if (e->id == id) e->live = false;
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) const {
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->live && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace Quorrel::Platform
