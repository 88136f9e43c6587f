/*
 * Looks objects up by slot and serial: the slot indexes the table directly, and the serial
 * confirms the occupant.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineObject.h"

// The slot table behind weak handles.
class ObjectRegistry {
 public:
  void add(EngineObject& object);
  void remove(EngineObject& object);

  EngineObject* resolve(std::uint32_t slot, std::uint64_t serial) const {
    if (slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    // A freed entry holds serial 0 and a null object, so even serial 0 yields null.
    return e.serial == serial ? e.object : nullptr;
  }

 private:
  struct Entry {
    EngineObject* object = nullptr;
    std::uint64_t serial = 0;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};
