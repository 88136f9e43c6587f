#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/EngineObject.h"

class ObjectRegistry;
const ObjectRegistry* currentRegistry();
EngineObject* resolveInCurrentWorld(std::uint32_t slot, std::uint64_t serial);

// A weak reference to a scene object or component: reads null once its target has been
// destroyed (at the end of the frame of its destruction) or when another world runs.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit, like assigning a reference in the editor
    if (target) {
      slot_ = target->slot();
      serial_ = target->serial();
    }
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const {
    if (serial_ == 0) return nullptr;
    return static_cast<T*>(resolveInCurrentWorld(slot_, serial_));
  }
  // The target, or a std::logic_error naming what is missing (an authored reference left
  // empty, a manager not registered): the engine logs it and abandons the step.
  T& required(const char* what) const {
    if (T* target = get()) return *target;
    throw std::logic_error(std::string(what) + " is missing");
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The same target, whatever the static types, or both null.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return get() == static_cast<const void*>(other.get()) || (!*this && !other);
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { *this = Handle(); }

  template <class U>
  Handle<U> as() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

 private:
  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};
