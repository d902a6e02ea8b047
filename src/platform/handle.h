// Weak handles to engine objects. A handle to a destroyed object reads as none, exactly like an
// unset one; calling through such a handle throws NullHandleError, which the engine catches and
// logs around every callback it makes into game code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

class NullHandleError : public std::logic_error {
 public:
  NullHandleError()
      : std::logic_error("access through a handle to a missing or destroyed object") {}
};

// Out of line and cold, so that the check before every access through a handle stays small
// enough to be inlined where it is made.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNullHandle() {
  throw NullHandleError();
}

// What an object and the handles to it share: whether the object still lives. It stays as long
// as the object or any handle holds it. Held without atomic counting: objects and their handles
// belong to the engine's one thread, and a handle is copied wherever a callback keeps one.
struct Liveness {
  bool alive = true;
  std::uint32_t holders = 1;
};

// One holder of a Liveness.
class LifeLink {
 public:
  LifeLink() = default;
  static LifeLink Make() {
    LifeLink l;
    l.p_ = new Liveness();
    return l;
  }
  LifeLink(const LifeLink& o) : p_(o.p_) {
    if (p_) ++p_->holders;
  }
  LifeLink(LifeLink&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  LifeLink& operator=(const LifeLink& o) {
    LifeLink copy(o);
    std::swap(p_, copy.p_);
    return *this;
  }
  LifeLink& operator=(LifeLink&& o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~LifeLink() {
    if (p_ && --p_->holders == 0) Free(p_);
  }
  Liveness* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  // Out of line: inlined, the compiler cannot tell that two holders never both free it.
  [[gnu::noinline]] static void Free(Liveness* p) { delete p; }
  Liveness* p_ = nullptr;
};

// Base of everything a handle can point to. Copies get an identity of their own.
class Tracked {
 public:
  Tracked() : life_(LifeLink::Make()) {}
  Tracked(const Tracked&) : life_(LifeLink::Make()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }
  bool alive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  template <class>
  friend class Ref;
  friend class Engine;
  LifeLink life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly, as in game code
  Ref(T* p) : p_(p), life_(p ? static_cast<const Tracked*>(p)->life_ : LifeLink()) {}  // NOLINT
  Ref(T& r) : Ref(&r) {}                                                               // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : p_(o.p_), life_(o.life_) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? p_ : nullptr; }
  T* operator->() const {
    T* q = get();
    if (!q) ThrowNullHandle();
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
  LifeLink life_;
};

}  // namespace engine
