/*
 * Builds byte streams from the bottom up: numbers and strings are joined into records, records
 * into class instances, and those into a whole save. Each function returns its own bytes and
 * shares no state, so object ids, references, lengths and record order are the caller's to keep
 * consistent, or to break on purpose. A member's value is itself a run of bytes, usually a
 * reference or a null record, which is how objects are nested or linked.
 */
#pragma once

// Hand-built MS-NRBF streams for the reader's tests, written independently of the game's
// encoder so that streams the encoder would never write (other writers, broken files) can
// be made record by record.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nrbftest {

using Bytes = std::vector<std::uint8_t>;

// The list holds copies of its parts, so a vector may be passed in and assigned the result, as
// classRecord does with out.
inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes u8(std::uint8_t value) { return {value}; }

inline Bytes i32(std::int32_t value) {
  // Little-endian, lowest byte first. Going through unsigned keeps the shifts free of sign: 1
  // gives 01 00 00 00 and -1 gives FF FF FF FF.
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

inline Bytes str(std::string_view text) {
  Bytes out;
  auto length = static_cast<std::uint32_t>(text.size());
  // The length is in bytes, not characters, written seven bits at a time from the low end, with
  // the high bit set while more follow. A length of 200 becomes C8 01, and one below 128 takes a
  // single byte.
  while (length >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// Codes for a member's type, which go into Member::type. The next row holds the primitive types,
// written as the additional information of a kPrimitive member.
constexpr std::uint8_t kPrimitive = 0, kString = 1, kSystemClass = 3, kClass = 4, kStringArray = 6;
constexpr std::uint8_t kBoolean = 1, kInt32 = 8, kSingle = 11;
// The object id of the library record. Class records refer to it, so other objects in a stream
// should not reuse 2.
constexpr std::int32_t kLibrary = 2;
inline const std::string kListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// 17 bytes: the record type and four 32-bit numbers. Root and major version are parameters so that
// a header can name another root or version.
inline Bytes header(std::int32_t root = 1, std::int32_t major = 1) {
  return cat({u8(0), i32(root), i32(-1), i32(major), i32(0)});
}
inline Bytes library(std::int32_t id = kLibrary, std::string_view name = "OtherGame, Version=1.2.3.4") {
  return cat({u8(12), i32(id), str(name)});
}
inline Bytes end() { return u8(11); }
inline Bytes ref(std::int32_t id) { return cat({u8(9), i32(id)}); }
inline Bytes null() { return u8(10); }
// One record standing for a run of nulls, with a one-byte count up to 255; nullsMany writes a
// 32-bit count.
inline Bytes nulls256(std::uint8_t count) { return {13, count}; }
inline Bytes nullsMany(std::int32_t count) { return cat({u8(14), i32(count)}); }
inline Bytes string(std::int32_t id, std::string_view text) { return cat({u8(6), i32(id), str(text)}); }

// One member: name, binary type, its additional type information, and its value.
struct Member {
  std::string name;
  std::uint8_t type;
  // Empty for types that need no more detail, such as kStringArray.
  Bytes info;
  Bytes value;
};

inline Member int32Member(std::string name, std::int32_t value) {
  return {std::move(name), kPrimitive, u8(kInt32), i32(value)};
}
inline Member classMember(std::string name, std::string className, Bytes value, std::int32_t lib = kLibrary) {
  return {std::move(name), kClass, cat({str(className), i32(lib)}), std::move(value)};
}

// A ClassWithMembersAndTypes, or a SystemClassWithMembersAndTypes when lib is negative.
inline Bytes classRecord(std::int32_t id, std::string_view name, const std::vector<Member>& members,
                         std::int32_t lib = kLibrary) {
  // The format goes column by column: the names, then the types, then their details, the library
  // id, and the values last. Hence the separate loops; merging them would interleave the columns.
  // A system class is written as record 4 and has no library id.
  Bytes out = cat({u8(lib < 0 ? 4 : 5), i32(id), str(name), i32(static_cast<std::int32_t>(members.size()))});
  for (const auto& m : members) out = cat({out, str(m.name)});
  for (const auto& m : members) out.push_back(m.type);
  for (const auto& m : members) out = cat({out, m.info});
  if (lib >= 0) out = cat({out, i32(lib)});
  for (const auto& m : members) out = cat({out, m.value});
  return out;
}

inline std::vector<Member> playerMembers(Bytes planes, Bytes codes, std::int32_t money = 0,
                                         std::int32_t lib = kLibrary) {
  return {classMember("planeSaveData", "PlayerSaveData+PlaneSaveData[]", std::move(planes), lib),
          int32Member("money", money),
          int32Member("level", 0),
          int32Member("selectedPlane", 0),
          {"challengeModeCleared", kPrimitive, u8(kBoolean), u8(0)},
          int32Member("highestScoreInEndlessMode", 0),
          int32Member("highestScoreInChallengeMode", 0),
          classMember("codes", "RedeemCodes", std::move(codes), lib)};
}

inline Bytes player(std::int32_t id, Bytes planes, Bytes codes, std::int32_t money = 0, std::int32_t lib = kLibrary) {
  return classRecord(id, "PlayerSaveData", playerMembers(std::move(planes), std::move(codes), money, lib), lib);
}

inline Bytes redeemCodes(std::int32_t id, Bytes list, std::int32_t lib = kLibrary) {
  return classRecord(id, "RedeemCodes", {{"redeemCode", kSystemClass, str(kListClass), std::move(list)}}, lib);
}

// The size is given apart from the items, since the backing array may be longer than the list, and
// so that the two can be made to disagree.
inline Bytes list(std::int32_t id, Bytes items, std::int32_t size, std::int32_t version = 0) {
  return classRecord(
      id, kListClass,
      {{"_items", kStringArray, {}, std::move(items)}, int32Member("_size", size), int32Member("_version", version)},
      -1);
}

// The length counts array slots, not the records passed: stringArray(5, 3, {nulls256(3)}) fills
// three slots with one record.
inline Bytes stringArray(std::int32_t id, std::int32_t length, std::initializer_list<Bytes> elements = {}) {
  return cat({u8(17), i32(id), i32(length), cat(elements)});
}

// The zero marks a single-dimensional array and the 1 is its rank; then come the length and the
// element type with its class and library.
inline Bytes planeArray(std::int32_t id, std::int32_t length, std::initializer_list<Bytes> elements) {
  return cat({u8(7), i32(id), u8(0), i32(1), i32(length), u8(kClass), str("PlayerSaveData+PlaneSaveData"),
              i32(kLibrary), cat(elements)});
}

inline std::vector<Member> planeMembers(std::int32_t dmg) {
  // Floats are written as their bit patterns: 0x3F800000 is 1.0 here, and 0x41200000 below is
  // 10.0.
  std::vector<Member> members{int32Member("dmg", dmg),
                              int32Member("hp", 0),
                              {"speed", kPrimitive, u8(kSingle), i32(0x3F800000)},
                              {"bought", kPrimitive, u8(kBoolean), u8(1)}};
  for (const char* name : {"attackCurrentLevel", "attackMaximumLevel", "healthCurrentLevel", "healthMaximumLevel",
                           "speedCurrentLevel", "speedMaximumLevel", "attackMaximum", "hpMaximum"}) {
    members.push_back(int32Member(name, 1));
  }
  members.push_back({"speedMaximum", kPrimitive, u8(kSingle), i32(0x41200000)});
  return members;
}

inline Bytes plane(std::int32_t id, std::int32_t dmg) {
  return classRecord(id, "PlayerSaveData+PlaneSaveData", planeMembers(dmg));
}

// A later plane: its values only, laid out by an earlier plane's member list.
inline Bytes planeWithId(std::int32_t id, std::int32_t metadataId, std::int32_t dmg) {
  // The metadata id must name a class record that came earlier in the stream. The values carry no
  // names or types, so they have to follow the same member order, which planeMembers ensures for
  // both.
  Bytes out = cat({u8(1), i32(id), i32(metadataId)});
  for (const auto& m : planeMembers(dmg)) out = cat({out, m.value});
  return out;
}

// The smallest complete save: no planes, an empty list.
inline Bytes minimalSave() {
  // Id 2 belongs to the library, hence the jump from 1 to 3. The references point forward: the
  // player names 3, the codes name 4 and the list names 5, each before that object appears.
  return cat({header(), library(), player(1, null(), ref(3)), redeemCodes(3, ref(4)), list(4, ref(5), 0),
              stringArray(5, 0), end()});
}

}  // namespace nrbftest
