#pragma once

#include <cstdint>
#include <string_view>

// Codes of the MS-NRBF object stream that the save file uses, and the names of the save
// graph's classes in it.

enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Only the primitives the save graph holds; any other is refused when read.
enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Int32 = 8,
  Single = 11,
};

namespace nrbf {

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

inline constexpr std::string_view kLibraryName = "skyraid, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kPlayerSaveDataClass = "PlayerSaveData";
inline constexpr std::string_view kPlaneSaveDataClass = "PlayerSaveData+PlaneSaveData";
inline constexpr std::string_view kPlaneArrayClass = "PlayerSaveData+PlaneSaveData[]";
inline constexpr std::string_view kRedeemCodesClass = "RedeemCodes";
inline constexpr std::string_view kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
// Other runtimes name the string type's assembly differently; the reader accepts any of them.
inline constexpr std::string_view kStringListClassPrefix = "System.Collections.Generic.List`1[[System.String,";

}  // namespace nrbf
