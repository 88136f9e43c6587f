/*
 * Feeds SaveDecoder::decode with byte streams put together record by record, to pin down both what
 * it accepts and how it refuses. One table holds valid streams whose ids, record order and null
 * runs differ, each with the contents expected back; a second holds broken streams, each with a
 * piece of the error text and, in some rows, the byte offset. Two parameterised suites run one
 * test per row. A last test encodes a reference save and cuts it at each shorter length, so that
 * running out of bytes is covered throughout the stream.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "NrbfStreamBuilder.h"
#include "SaveTestSupport.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveFormatError.h"

using namespace nrbftest;

namespace {

// ---- streams of other writers

struct ForeignCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  std::string name;
  Bytes bytes;
  // The dmg of each expected plane in array order; nullopt means that the record must have no
  // plane list at all, which differs from an empty one.
  std::optional<std::vector<std::int32_t>> planeDmg;
  std::vector<RedeemCodes::Code> codes;
  // The storage array's Length, not the number of codes: slots past the list's _size count here
  // but do not appear in codes.
  std::int32_t capacity;
  // Pairs of indexes into codes, the first entry and its repeat, for entries that refer to one
  // string object.
  std::vector<CodeListLayout::Alias> aliases;
  std::int32_t money = 0;
};

// Every row starts with a header and finishes with a MessageEnd. Between them the ids tie the
// records together, so a row can move or renumber records without changing what the save means.
std::vector<ForeignCase> foreignCases() {
  auto reordered = playerMembers(null(), ref(3), 42);
  // With the members reversed and one added that the record does not know, a value can be found
  // only by its member's name, not by its place.
  std::reverse(reordered.begin(), reordered.end());
  reordered.insert(reordered.begin() + 3, int32Member("addedByANewerWriter", 9));
  // In NullRunsInsideAndAfterTheUsedPart 1 + 3 + 1 + 595 slots make the capacity of 600, while
  // _size 5 ends the codes at "b". In ScatteredIdsAndPlanesOutOfOrder the array names object 500
  // before object 20, so the damages come back as 1, 2, although plane 20, from which 500 takes
  // its members, has damage 2 and stands first in the stream.
  return {
      {"AnyLibraryIdAndName",
       cat({header(), library(7, "Somebody Else, Version=9.9.9.9"), player(1, null(), ref(3), 5, 7),
            redeemCodes(3, ref(4), 7), list(4, ref(5), 1), stringArray(5, 1, {string(6, "x")}), end()}),
       std::nullopt,
       {"x"},
       1,
       {},
       5},
      {"EveryReferencePointsBackward",
       cat({header(), library(), stringArray(50, 2, {string(51, "a"), null()}), list(40, ref(50), 1),
            redeemCodes(30, ref(40)), player(1, null(), ref(30)), end()}),
       std::nullopt,
       {"a"},
       2,
       {}},
      {"StringDefinedElsewhereAndReused",
       cat({header(), library(), string(9, "shared"), player(1, null(), ref(3)), redeemCodes(3, ref(4)),
            list(4, ref(5), 3), stringArray(5, 4, {ref(9), string(10, "own"), ref(9), null()}), end()}),
       std::nullopt,
       {"shared", "own", "shared"},
       4,
       {{0, 2}}},
      {"NullRunsInsideAndAfterTheUsedPart",
       cat({header(), library(), player(1, null(), ref(3)), redeemCodes(3, ref(4)), list(4, ref(5), 5),
            stringArray(5, 600, {string(6, "a"), nulls256(3), string(7, "b"), nullsMany(595)}), end()}),
       std::nullopt,
       {"a", std::nullopt, std::nullopt, std::nullopt, "b"},
       600,
       {}},
      {"ScatteredIdsAndPlanesOutOfOrder",
       cat({header(), library(), player(1, ref(1000), ref(77)), planeArray(1000, 2, {ref(500), ref(20)}),
            redeemCodes(77, ref(8)), list(8, ref(9), 0), plane(20, 2), planeWithId(500, 20, 1), stringArray(9, 0),
            end()}),
       std::vector<std::int32_t>{1, 2},
       {},
       0,
       {}},
      {"MembersInAnotherOrderAndOneUnknown",
       cat({header(), library(), classRecord(1, "PlayerSaveData", reordered), redeemCodes(3, ref(4)),
            list(4, ref(5), 0), stringArray(5, 0), end()}),
       std::nullopt,
       {},
       0,
       {},
       42},
  };
}

// GoogleTest picks this up to show a failing parameter by its name; without it the struct would be
// dumped as raw bytes.
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignStream : public testing::TestWithParam<ForeignCase> {};

// The layout is compared apart from the record: capacity and aliases are not part of the game's
// data, but the encoder needs them to write the list the same way again.
TEST_P(ForeignStream, Reads) {
  const ForeignCase& c = GetParam();
  const SaveContents contents = SaveDecoder::decode(c.bytes);
  // std::get throws if the root turned out to be the other record type, and that fails the test.
  const auto& record = std::get<PlayerSaveData>(contents.root);
  EXPECT_EQ(record.money, c.money);
  // Has to end the test on a mismatch, since the loop below dereferences planeSaveData.
  ASSERT_EQ(record.planeSaveData.has_value(), c.planeDmg.has_value());
  if (c.planeDmg) {
    std::vector<std::int32_t> dmg;
    for (const auto& plane : *record.planeSaveData) dmg.push_back(plane.dmg);
    EXPECT_EQ(dmg, *c.planeDmg);
  }
  EXPECT_EQ(record.codes.redeemCode, c.codes);
  EXPECT_EQ(contents.layout.capacity, c.capacity);
  EXPECT_EQ(contents.layout.aliases, c.aliases);
}

INSTANTIATE_TEST_SUITE_P(Save, ForeignStream, testing::ValuesIn(foreignCases()),
                         [](const testing::TestParamInfo<ForeignCase>& tested) { return tested.param.name; });

// ---- broken streams

struct MalformedCase {
  std::string name;
  Bytes bytes;
  // A part of the error text, looked for anywhere in it, so a row can leave out the wording around
  // it.
  std::string message;
  // Where the error must point, counted from the start of the stream; nullopt leaves the offset
  // unchecked.
  std::optional<std::size_t> offset;
};

// The rows share a few pieces: start is the header and library, tail the codes, list and empty
// storage that follow a player record. A row then spells out little more than its fault.
std::vector<MalformedCase> malformedCases() {
  const Bytes start = cat({header(), library()});
  const Bytes valid = minimalSave();
  const Bytes tail = cat({redeemCodes(3, ref(4)), list(4, ref(5), 0), stringArray(5, 0), end()});
  // Puts the given value where the codes member belongs. The tail still defines objects 3 to 5, so
  // ref(99) leads nowhere, while ref(4) does resolve, but to the list instead of the codes.
  const auto withCodes = [&](Bytes codes) { return cat({start, player(1, null(), std::move(codes)), tail}); };
  auto moneyAsFloat = playerMembers(null(), ref(3));
  // The value is still four bytes long, so the rest of the stream stays in step and just the
  // declared type is wrong.
  moneyAsFloat[1] = {"money", kPrimitive, u8(kSingle), i32(0)};
  auto noLevel = playerMembers(null(), ref(3));
  noLevel.erase(noLevel.begin() + 2);
  auto boolTwo = playerMembers(null(), ref(3));
  boolTwo[4].value = u8(2);
  // Behind the count stands the single byte of MessageEnd, which is the "1 bytes left" of the
  // expected message.
  const Bytes hugeMemberCount = cat({u8(5), i32(1), str("PlayerSaveData"), i32(0x7FFFFFFF), end()});
  // The length is stored seven bits to a byte, low bits first: four bytes of 0xFF give 28 set bits
  // and 0x07 adds three, which makes 2147483647. Only 5 bytes follow, the length byte of "tiny"
  // and its four letters.
  const Bytes hugeString = cat({u8(6), i32(9), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, str("tiny")});
  const Bytes playerAndCodes = cat({start, player(1, null(), ref(3)), redeemCodes(3, ref(4))});

  // The header is 17 bytes, a type byte and four 32-bit numbers, so the major version stands at 1
  // + 4 + 4 = 9, and RootNeverDefined swaps headers by skipping 17 bytes of the valid save. In
  // SizeOfNullsBeyondTheStream the null run, the Length and _size all agree, so only a limit on
  // the number of entries can refuse it; otherwise a few bytes would unfold into two billion
  // entries.
  return {
      {"Empty", {}, "stream ends inside the SerializationHeaderRecord", 0},
      {"NotAStream", cat({library(), end()}), "not a save stream", 0},
      {"OtherFormatVersion", cat({header(1, 2), library(), end()}), "stream format version 2.0, expected 1.0", 9},
      {"NoMessageEnd", Bytes(valid.begin(), valid.end() - 1), "the stream has no MessageEnd", valid.size() - 1},
      {"TrailingGarbage", cat({valid, u8(0)}), "1 bytes follow MessageEnd", valid.size()},
      {"UnsupportedRecord", cat({start, u8(8), end()}), "record type 8 (unknown) cannot stand here", start.size()},
      {"RootNeverDefined", cat({header(42), Bytes(valid.begin() + 17, valid.end())}),
       "the header names root object 42, which the stream never defines", 0},
      {"DanglingReference", withCodes(ref(99)), "codes refers to object 99, which the stream never defines",
       std::nullopt},
      {"ReferenceCycle",
       cat({start, player(1, null(), ref(3)), redeemCodes(3, ref(3)), list(4, ref(5), 0), stringArray(5, 0), end()}),
       "reference cycle: redeemCode refers back to object 3", std::nullopt},
      {"RootReferencedFromBelow", withCodes(ref(1)), "reference cycle: codes refers back to object 1", std::nullopt},
      {"DuplicateObjectId", cat({playerAndCodes, list(4, ref(5), 0), stringArray(4, 0), end()}),
       "object id 4 is defined twice", playerAndCodes.size() + list(4, ref(5), 0).size()},
      {"DuplicateLibraryId", cat({start, library(), end()}), "library id 2 is defined twice", start.size()},
      {"UnknownLibrary", cat({header(), library(), player(1, null(), ref(3), 0, 9), tail}),
       "names library id 9, which no earlier BinaryLibrary defines", std::nullopt},
      {"StringWhereAClassBelongs", withCodes(string(3, "codes")),
       "record type 6 (BinaryObjectString) where the value of member 'codes' of PlayerSaveData belongs", std::nullopt},
      {"NullRunAsAMember", withCodes(nulls256(2)),
       "record type 13 (ObjectNullMultiple256) where the value of member 'codes'", std::nullopt},
      {"ReferenceToTheWrongClass", withCodes(ref(4)), "codes refers to object 4, a System.Collections.Generic.List`1",
       std::nullopt},
      {"NullCodes", withCodes(null()), "codes is null", std::nullopt},
      {"MemberOfTheWrongType", cat({start, classRecord(1, "PlayerSaveData", moneyAsFloat), tail}),
       "member 'money' of PlayerSaveData is Single, expected Int32", std::nullopt},
      {"MissingMember", cat({start, classRecord(1, "PlayerSaveData", noLevel), tail}),
       "object 1 (PlayerSaveData) has no member 'level'", start.size()},
      {"BooleanNotZeroOrOne", cat({start, classRecord(1, "PlayerSaveData", boolTwo), tail}),
       "Boolean member 'challengeModeCleared' holds 2, not 0 or 1", std::nullopt},
      {"ClassWithIdWithoutMetadata",
       cat({start, player(1, ref(3), ref(4)), planeArray(3, 1, {ref(5)}), redeemCodes(4, ref(6)), planeWithId(5, 77, 1),
            list(6, ref(7), 0), stringArray(7, 0), end()}),
       "ClassWithId takes its members from object 77, which no earlier class record defines", std::nullopt},
      {"NullPlane",
       cat({start, player(1, ref(3), ref(4)), planeArray(3, 1, {null()}), redeemCodes(4, ref(6)), list(6, ref(7), 0),
            stringArray(7, 0), end()}),
       "planeSaveData[0] is null", std::nullopt},
      {"InvalidUtf8",
       cat({playerAndCodes, list(4, ref(5), 1), stringArray(5, 1, {cat({u8(6), i32(6), Bytes{2, 0xC3, 0x28}})}),
            end()}),
       "a BinaryObjectString's Value is not valid UTF-8", std::nullopt},
      {"HugeStringLength", cat({start, hugeString}), "claims 2147483647 bytes but only 5 are left", start.size() + 5},
      {"HugeMemberCount", cat({start, hugeMemberCount}), "MemberCount 2147483647 is more than the 1 bytes left",
       std::nullopt},
      {"HugeArrayWithoutElements", cat({playerAndCodes, list(4, ref(5), 0), stringArray(5, 0x7FFFFFFF), end()}),
       "record type 11 (MessageEnd) where an element of array 5 belongs", std::nullopt},
      {"NegativeArrayLength", cat({playerAndCodes, list(4, ref(5), 0), stringArray(5, -1), end()}),
       "an ArraySingleString's Length is negative (-1)", std::nullopt},
      {"NullRunOverflowingItsArray",
       cat({playerAndCodes, list(4, ref(5), 0), stringArray(5, 4, {nullsMany(0x7FFFFFFF)}), end()}),
       "a null run of 2147483647 overflows array 5, which has 4 of its 4 slots left", std::nullopt},
      {"NullRunOfZero", cat({playerAndCodes, list(4, ref(5), 0), stringArray(5, 4, {nullsMany(0)}), end()}),
       "a null run of 0", std::nullopt},
      {"SizeBeyondCapacity", cat({playerAndCodes, list(4, ref(5), 5), stringArray(5, 4, {nulls256(4)}), end()}),
       "the list's _size 5 is outside 0 to its storage Length 4", std::nullopt},
      {"SizeOfNullsBeyondTheStream",
       cat({playerAndCodes, list(4, ref(5), 0x7FFFFFFF), stringArray(5, 0x7FFFFFFF, {nullsMany(0x7FFFFFFF)}), end()}),
       "the list's _size 2147483647 is more entries than a", std::nullopt},
      {"ItemThatIsNotAString",
       cat({playerAndCodes, list(4, ref(5), 1), stringArray(5, 1, {ref(9)}), stringArray(9, 0), end()}),
       "redeemCode[0] refers to object 9, an array, not a string", std::nullopt},
  };
}

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedStream : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedStream, IsRefusedSayingWhatAndWhere) {
  const MalformedCase& c = GetParam();
  // Only SaveFormatError is caught, so any other exception leaves the test body and counts as a
  // failure.
  try {
    SaveDecoder::decode(c.bytes);
    FAIL() << "accepted";
  } catch (const SaveFormatError& error) {
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    // Checked for each row, so the text must give an offset even where the row does not fix its
    // value.
    EXPECT_NE(std::string(error.what()).find("at byte offset"), std::string::npos) << error.what();
    if (c.offset) {
      EXPECT_EQ(error.offset(), *c.offset) << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Save, MalformedStream, testing::ValuesIn(malformedCases()),
                         [](const testing::TestParamInfo<MalformedCase>& tested) { return tested.param.name; });

// The cuts run from no bytes at all to one byte short of the whole, where just the MessageEnd is
// gone. The full length is left out because that is a valid save.
TEST(TruncatedStream, EveryPrefixOfAFullSaveIsRefusedWithinItsBytes) {
  const auto bytes = SaveEncoder::encode(savetest::referenceContents("p04_three_planes_floats"));
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    try {
      SaveDecoder::decode(std::span(bytes.data(), size));
      // Unlike FAIL this does not end the test, so one accepted prefix does not hide the others.
      ADD_FAILURE() << "accepted a prefix of " << size << " bytes";
    } catch (const SaveFormatError& error) {
      // An offset beyond size would point at a byte that the decoder was never given.
      EXPECT_LE(error.offset(), size) << error.what();
      // "stream ends inside ... (4 bytes needed, 1 left)" or "... claims 9 bytes but only 3 are left"
      EXPECT_NE(std::string(error.what()).find(" left"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
