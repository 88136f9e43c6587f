/*
 * Checks the JSON form of a save in both directions. Going out, a reference .bin file is decoded
 * and its JSON must equal the .json file of the same name. Coming in, a reference JSON is altered,
 * and SaveJson::fromJson must either fill in what was left out or throw a SaveJsonError that gives
 * the path of the fault. The last test passes text instead of a parsed value, which brings in the
 * parser's own errors.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/SaveDecoder.h"
#include "save/SaveJson.h"
#include "save/SaveJsonError.h"

using Json = nlohmann::ordered_json;
using namespace savetest;

namespace {

// The parameter is a file name without its extension and also serves as the test's name, so it may
// hold only letters, digits and underscores.
class ReferenceJson : public testing::TestWithParam<std::string> {};

// The reference JSON was made by another tool; ours must say the same, value texts included.
TEST_P(ReferenceJson, ShowingTheFileGivesItsJson) {
  const auto bytes = readBytes(referenceDir() / (GetParam() + ".bin"));
  EXPECT_EQ(SaveJson::toJson(SaveDecoder::decode(bytes)), readJson(referenceDir() / (GetParam() + ".json")));
}

INSTANTIATE_TEST_SUITE_P(Save, ReferenceJson,
                         testing::Values("p01_fresh_record", "p02_empty_plane_array", "p03_one_plane",
                                         "p04_three_planes_floats", "p05_float_specials", "p06_shared_string",
                                         "p07_unicode_strings", "p08_long_strings", "p09_extreme_ints", "p10_null_runs",
                                         "p11_typical_progress", "p12_reject_root_redeemcodes"),
                         [](const testing::TestParamInfo<std::string>& tested) { return tested.param; });

TEST(SaveJson, LeftOutLayoutTakesTheDefaultsAndPlainNumbersAreFloats) {
  Json json = readJson(referenceDir() / "p04_three_planes_floats.json");
  auto& list = json["codes"]["redeemCode"];
  // Without these three fields the layout is worked out from the items: three codes give capacity
  // 4 and version 3, and the second "a" becomes an alias of the first.
  list.erase("capacity");
  list.erase("version");
  list.erase("aliases");
  list["items"] = Json::array({"a", "b", "a"});
  // Replaces the object that holds the float's bits with a plain number. 0.1 is a double here and
  // is rounded to the nearest float, whose bits are 0x3DCCCCCD.
  json["planeSaveData"][0]["speed"] = 0.1;
  const SaveContents contents = SaveJson::fromJson(json);
  EXPECT_EQ(contents.layout.capacity, 4);
  EXPECT_EQ(contents.layout.version, 3);
  EXPECT_EQ(contents.layout.aliases, (std::vector<CodeListLayout::Alias>{{0, 2}}));
  // Comparing bits instead of values makes the expected rounding exact, without a tolerance.
  EXPECT_EQ(bits(std::get<PlayerSaveData>(contents.root).planeSaveData->at(0).speed), 0x3DCCCCCDu);
}

struct JsonFault {
  std::string name;
  std::string pointer;        // where to change the reference JSON
  std::optional<Json> value;  // what to put there; nothing to remove the field
  // The whole text of the error, path included, and not just a part of it.
  std::string message;
};

void PrintTo(const JsonFault& fault, std::ostream* os) { *os << fault.name; }

class JsonFaults : public testing::TestWithParam<JsonFault> {};

TEST_P(JsonFaults, AreReportedAtTheirPath) {
  const JsonFault& fault = GetParam();
  Json json = readJson(referenceDir() / "p04_three_planes_floats.json");
  const Json::json_pointer pointer(fault.pointer);
  if (fault.value) {
    // Access through a pointer also creates a member that is not there yet, which is how
    // UnknownField adds "armour".
    json[pointer] = *fault.value;
  } else {
    // A field can be erased only from the object that holds it, so the pointer is split: for
    // /planeSaveData/0/speedMaximum/bits the parent is speedMaximum and the key "bits".
    json[pointer.parent_pointer()].erase(pointer.back());
  }
  try {
    SaveJson::fromJson(json);
    FAIL() << "accepted";
  } catch (const SaveJsonError& error) {
    EXPECT_EQ(std::string(error.what()), fault.message);
  }
}

// The expected paths write $ for the root and [1] where the pointers have /1. Ranges are probed
// from outside: 2147483648 is one more than an int32 holds, and 1e39 lies above the largest float,
// about 3.4e38. AliasNegative is reported one level deeper than the other alias faults, at [0][0],
// because a single number is wrong and not the pair. The capacity and alias rows rely on the
// reference list having three entries, with different texts at 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Save, JsonFaults,
    testing::Values(JsonFault{"BadFloatBits", "/planeSaveData/1/speed/bits", "0x123",
                              "$.planeSaveData[1].speed.bits: expected \"0x\" followed by 8 hex digits"},
                    JsonFault{"FloatBitsNotHex", "/planeSaveData/1/speed/bits", "0xGGGGGGGG",
                              "$.planeSaveData[1].speed.bits: expected \"0x\" followed by 8 hex digits"},
                    JsonFault{"FloatWithoutBits", "/planeSaveData/0/speedMaximum/bits", std::nullopt,
                              "$.planeSaveData[0].speedMaximum: missing field \"bits\""},
                    JsonFault{"FloatNumberOutOfRange", "/planeSaveData/0/speed", 1e39,
                              "$.planeSaveData[0].speed: 1e+39 is outside the float range"},
                    JsonFault{"IntOutOfRange", "/money", 2147483648u,
                              "$.money: 2147483648 is outside -2147483648 to 2147483647"},
                    JsonFault{"IntAsText", "/level", "1", "$.level: expected an integer, got string"},
                    JsonFault{"IntAsFraction", "/planeSaveData/2/hp", 1.5,
                              "$.planeSaveData[2].hp: expected an integer, got number"},
                    JsonFault{"BoolAsNumber", "/challengeModeCleared", 1,
                              "$.challengeModeCleared: expected true or false, got number"},
                    JsonFault{"MissingField", "/highestScoreInEndlessMode", std::nullopt,
                              "$: missing field \"highestScoreInEndlessMode\""},
                    JsonFault{"UnknownField", "/planeSaveData/0/armour", 3, "$.planeSaveData[0].armour: unknown field"},
                    JsonFault{"PlanesNotAnArray", "/planeSaveData", Json::object(),
                              "$.planeSaveData: expected an array, got object"},
                    JsonFault{"WrongRoot", "/root", "Plane",
                              "$.root: expected \"PlayerSaveData\" or \"RedeemCodes\", got \"Plane\""},
                    JsonFault{"CodeNotAString", "/codes/redeemCode/items/1", 5,
                              "$.codes.redeemCode.items[1]: expected a string, got number"},
                    JsonFault{"CapacityBelowSize", "/codes/redeemCode/capacity", 2,
                              "$.codes.redeemCode.capacity: 2 is less than the 3 entries"},
                    JsonFault{"AliasOfDifferentText", "/codes/redeemCode/aliases", Json::parse("[[0, 2]]"),
                              "$.codes.redeemCode.aliases[0]: items[0] and items[2] do not hold the same text"},
                    JsonFault{"AliasNotAPair", "/codes/redeemCode/aliases", Json::parse("[[0]]"),
                              "$.codes.redeemCode.aliases[0]: expected a pair [first, repeat]"},
                    JsonFault{"AliasNegative", "/codes/redeemCode/aliases", Json::parse("[[-1, 2]]"),
                              "$.codes.redeemCode.aliases[0][0]: -1 is outside 0 to 2147483647"}),
    [](const testing::TestParamInfo<JsonFault>& tested) { return tested.param.name; });

TEST(SaveJson, SyntaxErrorsGiveTheirPosition) {
  try {
    // The second line is a space, "money" in quotes, a colon, a space and the brace. That makes
    // the brace its 11th character, so the position is that of the token found where a value
    // should be.
    SaveJson::fromJsonText("{\"root\": \"PlayerSaveData\",\n \"money\": }");
    FAIL() << "accepted";
  } catch (const SaveJsonError& error) {
    // Text that does not parse yields no value to point into, so the path stays at the root.
    EXPECT_EQ(error.path(), "$");
    EXPECT_NE(std::string(error.what()).find("line 2, column 11"), std::string::npos) << error.what();
  }
}

}  // namespace
