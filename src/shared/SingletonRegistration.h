#pragma once

#include "platform/core/Handle.h"
#include "platform/services/Log.h"

// Registers `self` as its class's single instance unless another live one is registered;
// then it writes "two singleton failure" and returns false, leaving the caller to decide what
// becomes of the newcomer.
template <class T>
bool RegisterSingleton(Handle<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Log::info("two singleton failure");
    return false;
  }
  instance = &self;
  return true;
}
