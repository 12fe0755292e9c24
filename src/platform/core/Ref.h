#pragma once
// Ref<T>: the only way to keep an object or component across frames. It reads as null once its
// target is destroyed (Destroy at the end of the frame, or DestroyImmediate at once), so code
// that resumes after a wait re-checks it instead of touching freed memory.
#include <memory>
#include <type_traits>

namespace Quorrel::Platform {

class Object;

// Shared between an Object and every Ref to it; the object clears `alive` when it is destroyed.
struct Lifetime {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets `Ref<T> r = nullptr` read naturally
  Ref(T* target) { Reset(target); }  // NOLINT: converting from a live raw pointer is the point
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? target->LifetimeToken() : nullptr;
  }

 private:
  template <class U> friend class Ref;
  std::shared_ptr<const Lifetime> life_;
  T* ptr_ = nullptr;
};

template <class T> Ref(T*) -> Ref<T>;

}  // namespace Quorrel::Platform
