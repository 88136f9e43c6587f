#pragma once

#include <cstdint>

// Base of everything a weak handle can name: scene objects and their components.
// The world gives each a slot and a serial that is never reused, not even by another world,
// so a handle kept in a static field from an earlier world reads null in the next one.
class EngineObject {
 public:
  EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  std::uint32_t slot() const { return slot_; }
  std::uint64_t serial() const { return serial_; }

 private:
  friend class ObjectRegistry;
  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};
