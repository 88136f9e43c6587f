/*
 * Checks the exact bytes that SaveEncoder::encode writes for a code list: how free slots, null
 * entries and repeated strings become records. The list's storage stands at the end of the stream,
 * so the tests build the expected last records by hand and compare them with the tail of the
 * output; two of them also decode the bytes again. The rest covers the layout that
 * CodeListLayout::defaultFor picks and the layouts that the encoder refuses.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "NrbfStreamBuilder.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"

using namespace nrbftest;

namespace {

// A record without planes: codes get id 3, the list 4, its storage 5 and strings 6 on.
SaveContents withCodes(std::vector<RedeemCodes::Code> items, std::int32_t capacity,
                       std::vector<CodeListLayout::Alias> aliases = {}) {
  PlayerSaveData record;
  record.codes.redeemCode = std::move(items);
  // The 1 is the list's version, which the tests using this helper do not compare.
  return {record, CodeListLayout{capacity, 1, std::move(aliases)}};
}

// count must not exceed bytes.size(), or the range would begin before the vector.
Bytes lastBytes(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(count), bytes.end());
}

struct NullTail {
  std::int32_t capacity;
  // What the capacity - 1 free slots must turn into; no bytes at all when the one code fills the
  // storage.
  Bytes nullRecord;
};

class NullTailOfEachLength : public testing::TestWithParam<NullTail> {};

// One null has a record of its own, 2 to 255 fit the run with a one-byte count, and 256 or more
// need the run with a wider count. The capacities below sit on both sides of these limits: 256
// leaves 255 nulls, 257 leaves 256.
TEST_P(NullTailOfEachLength, IsOneRecordAndReadsBack) {
  const auto [capacity, nullRecord] = GetParam();
  const auto bytes = SaveEncoder::encode(withCodes({"a"}, capacity));
  const Bytes tail = cat({string(6, "a"), nullRecord, end()});
  EXPECT_EQ(lastBytes(bytes, tail.size()), tail);
  const SaveContents back = SaveDecoder::decode(bytes);
  EXPECT_EQ(back.codes().redeemCode, (std::vector<RedeemCodes::Code>{"a"}));
  EXPECT_EQ(back.layout.capacity, capacity);
}

INSTANTIATE_TEST_SUITE_P(Save, NullTailOfEachLength,
                         testing::Values(NullTail{1, {}}, NullTail{2, null()}, NullTail{3, nulls256(2)},
                                         NullTail{256, nulls256(255)}, NullTail{257, nullsMany(256)},
                                         NullTail{100001, nullsMany(100000)}),
                         [](const testing::TestParamInfo<NullTail>& tested) {
                           return "Capacity" + std::to_string(tested.param.capacity);
                         });

// Without codes the storage is still written as object 5 with Length 0, and the list refers to it;
// it does not become a null.
TEST(SaveEncoder, EmptyListWritesAnEmptyStorageArray) {
  const auto bytes = SaveEncoder::encode(PlayerSaveData());
  const Bytes tail = cat({ref(5), i32(0), i32(0), stringArray(5, 0), end()});  // _items, _size, _version
  EXPECT_EQ(lastBytes(bytes, tail.size()), tail);
}

TEST(SaveEncoder, NullsInsideTheListJoinTheTail) {
  // The last entry is null and 4 of the 8 slots are free, so they make one run of 5. The null
  // between "a" and "b" stays a record of its own.
  const auto bytes = SaveEncoder::encode(withCodes({"a", std::nullopt, "b", std::nullopt}, 8));
  const Bytes tail = cat({string(6, "a"), null(), string(7, "b"), nulls256(5), end()});
  EXPECT_EQ(lastBytes(bytes, tail.size()), tail);
}

// The pair {0, 2} makes entry 2 a reference to id 6, the string of entry 0. The null after it is
// the fourth, free slot.
TEST(SaveEncoder, AStringWrittenTwiceIsAStringThenAReference) {
  const auto bytes = SaveEncoder::encode(withCodes({"dup", "other", "dup"}, 4, {{0, 2}}));
  const Bytes tail = cat({string(6, "dup"), string(7, "other"), ref(6), null(), end()});
  EXPECT_EQ(lastBytes(bytes, tail.size()), tail);
  const SaveContents back = SaveDecoder::decode(bytes);
  EXPECT_EQ(back.codes().redeemCode, (std::vector<RedeemCodes::Code>{"dup", "other", "dup"}));
  EXPECT_EQ(back.layout.aliases, (std::vector<CodeListLayout::Alias>{{0, 2}}));
}

TEST(SaveEncoder, GameSavesWriteEqualCodesOnceAndGrowCapacityLikeAList) {
  struct Case {
    std::size_t count;
    std::int32_t capacity;
  };
  // Capacity starts at 4 and doubles: 5 codes need 8, 9 need 16 and 33 need 64. As the texts are
  // all equal, each code after the first is an alias.
  for (const auto [count, capacity] : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{33, 64}}) {
    RedeemCodes codes;
    codes.redeemCode.assign(count, "same");
    const CodeListLayout layout = CodeListLayout::defaultFor(codes);
    EXPECT_EQ(layout.capacity, capacity) << count << " codes";
    EXPECT_EQ(layout.version, static_cast<std::int32_t>(count));
    // Zero is handled apart because count is unsigned and 0 - 1 would wrap round.
    EXPECT_EQ(layout.aliases.size(), count == 0 ? 0 : count - 1);
  }
  PlayerSaveData record;
  record.codes.redeemCode = {"x", "y", "x"};
  const Bytes tail = cat({string(6, "x"), string(7, "y"), ref(6), null(), end()});
  EXPECT_EQ(lastBytes(SaveEncoder::encode(record), tail.size()), tail);
}

TEST(SaveEncoder, RefusesALayoutThatCannotHoldTheList) {
  // In turn: fewer slots than entries, an alias between different texts, a pair whose first index
  // comes after its repeat, and an alias between nulls, which have no string to share.
  EXPECT_THROW(SaveEncoder::encode(withCodes({"a", "b"}, 1)), std::invalid_argument);
  EXPECT_THROW(SaveEncoder::encode(withCodes({"a", "b"}, 2, {{0, 1}})), std::invalid_argument);
  EXPECT_THROW(SaveEncoder::encode(withCodes({"a", "a"}, 2, {{1, 0}})), std::invalid_argument);
  EXPECT_THROW(SaveEncoder::encode(withCodes({std::nullopt, std::nullopt}, 2, {{0, 1}})), std::invalid_argument);
}

}  // namespace
