#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "save/NrbfFormat.h"

// The objects of one parsed MS-NRBF stream, before any of them is read as a save record.
// References stay ids; they are resolved (and checked) only when the records are built.

struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive{};
  // The raw primitive (a bool is 0 or 1), the referenced object id, or the number of nulls.
  std::uint32_t bits = 1;
  std::size_t offset = 0;
};

struct NrbfMember {
  std::string name;
  NrbfBinaryType type{};
  NrbfPrimitiveType primitive{};  // for primitive members
};

struct NrbfClassInfo {
  std::string name;
  std::vector<NrbfMember> members;
};

struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind{};
  std::int32_t id = 0;
  std::size_t offset = 0;
  std::size_t classInfo = 0;      // classes: index into NrbfGraph::classes
  std::int32_t length = 0;        // arrays: element count, null runs included
  NrbfBinaryType elementType{};   // arrays
  std::vector<NrbfValue> values;  // classes: one per member; arrays: elements, a null run as one
  std::string text;               // strings
};

struct NrbfGraph {
  const NrbfObject* find(std::int32_t id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : &objects[it->second];
  }
  const NrbfClassInfo& classOf(const NrbfObject& object) const { return classes[object.classInfo]; }

  std::int32_t rootId = 0;
  std::size_t headerOffset = 0;
  std::size_t streamSize = 0;
  std::vector<NrbfClassInfo> classes;
  std::vector<NrbfObject> objects;
  std::unordered_map<std::int32_t, std::size_t> byId;
};
