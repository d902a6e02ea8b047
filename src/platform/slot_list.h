// An ordered list of pointers with O(1) removal: a removed item leaves a hole that is squeezed
// out on the next ordered read, so destroying many children of one parent stays linear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t T::*Slot>
class SlotList {
 public:
  void push_back(T* x) {
    x->*Slot = v_.size();
    v_.push_back(x);
  }
  void remove(T* x) {
    std::size_t i = x->*Slot;
    if (i < v_.size() && v_[i] == x) {
      v_[i] = nullptr;
      ++holes_;
    } else {
      Squeeze();
      auto it = std::find(v_.begin(), v_.end(), x);
      if (it != v_.end()) {
        v_.erase(it);
        Renumber();
      }
    }
  }
  void insert(std::size_t index, T* x) {
    Squeeze();
    index = std::min(index, v_.size());
    v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(index), x);
    Renumber();
  }
  void replace(T* from, T* to) {
    Squeeze();
    for (std::size_t i = 0; i < v_.size(); ++i)
      if (v_[i] == from) {
        v_[i] = to;
        to->*Slot = i;
      }
  }
  // The items in order, without holes.
  const std::vector<T*>& items() const {
    Squeeze();
    return v_;
  }
  std::size_t size() const { return v_.size() - holes_; }
  bool empty() const { return size() == 0; }

 private:
  void Squeeze() const {
    if (holes_ == 0) return;
    v_.erase(std::remove(v_.begin(), v_.end(), nullptr), v_.end());
    holes_ = 0;
    Renumber();
  }
  void Renumber() const {
    for (std::size_t i = 0; i < v_.size(); ++i)
      v_[i]->*Slot = i;
  }
  mutable std::vector<T*> v_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine
