/*
 * Reuses freed slots, last freed first, but gives each registration a new serial, so a handle to
 * an earlier occupant no longer matches.
 */
#include "platform/core/ObjectRegistry.h"

namespace {
std::uint64_t nextSerial() {
  // Incremented before use, so 0 is never issued and can mean "not registered".
  static std::uint64_t serial = 0;
  return ++serial;
}
}  // namespace

void ObjectRegistry::add(EngineObject& object) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  object.slot_ = slot;
  object.serial_ = nextSerial();
  entries_[slot] = {&object, object.serial_};
}

void ObjectRegistry::remove(EngineObject& object) {
  if (object.serial_ == 0 || object.slot_ >= entries_.size()) return;
  Entry& e = entries_[object.slot_];
  if (e.serial != object.serial_) return;
  e = {};
  free_.push_back(object.slot_);
  object.serial_ = 0;
}
