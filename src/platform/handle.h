// Weak handles to engine objects. A handle to a destroyed object reads as none, exactly like an
// unset one; calling through such a handle throws NullHandleError, which the engine catches and
// logs around every callback it makes into game code.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class NullHandleError : public std::logic_error {
 public:
  NullHandleError()
      : std::logic_error("access through a handle to a missing or destroyed object") {}
};

struct Liveness {
  bool alive = true;
};

// Base of everything a handle can point to. Copies get an identity of their own.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<Liveness>()) {}
  Tracked(const Tracked&) : life_(std::make_shared<Liveness>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }
  bool alive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  template <class>
  friend class Ref;
  friend class Engine;
  std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly, as in game code
  Ref(T* p) : p_(p), life_(p ? static_cast<const Tracked*>(p)->life_ : nullptr) {}  // NOLINT
  Ref(T& r) : Ref(&r) {}                                                            // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : p_(o.p_), life_(o.life_) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? p_ : nullptr; }
  T* operator->() const {
    T* q = get();
    if (!q) throw NullHandleError();
    return q;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // The pointer the handle was made from, even after its target died (for identity maps only).
  T* raw() const { return p_; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  template <class U>
  bool operator==(const U* o) const {
    return get() == o;
  }

 private:
  template <class>
  friend class Ref;
  T* p_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace engine
