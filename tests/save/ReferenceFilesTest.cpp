/*
 * Compares the save code with a set of reference files, each a binary save paired with its
 * expected values. A file is read and compared with those values, the values are encoded and
 * compared with the file's bytes, and the record is taken through a file on disk. The last tests
 * cover a file whose root is a different type.
 */
#include <gtest/gtest.h>

#include <string>

#include "FreshFolder.h"
#include "SaveTestSupport.h"
#include "save/FileReadWrite.h"
#include "save/InvalidCastError.h"
#include "save/NrbfFormat.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveManager.h"

using namespace savetest;

namespace {

// The reference files use a placeholder library name; ours differs only in that record.
std::vector<std::uint8_t> withOurLibraryName(const std::vector<std::uint8_t>& reference) {
  // The library record starts with a type byte and a 4-byte id, so the name's length is at offset
  // 17 + 5 = 22 and the name itself at 23.
  constexpr std::size_t kLibraryRecord = 17;                        // after the 17-byte header
  const std::size_t nameLength = reference.at(kLibraryRecord + 5);  // 1-byte length prefix
  std::vector<std::uint8_t> out(reference.begin(), reference.begin() + kLibraryRecord + 5);
  // One byte holds a length up to 127, so our name has to stay below 128 bytes.
  out.push_back(static_cast<std::uint8_t>(nrbf::kLibraryName.size()));
  out.insert(out.end(), nrbf::kLibraryName.begin(), nrbf::kLibraryName.end());
  // Continues after the old name: 17 + 6 + its length.
  out.insert(out.end(), reference.begin() + static_cast<std::ptrdiff_t>(kLibraryRecord + 6 + nameLength),
             reference.end());
  return out;
}

class ReferenceFile : public testing::TestWithParam<std::string> {
 protected:
  std::filesystem::path bin() const { return referenceDir() / (GetParam() + ".bin"); }
  SaveContents expected() const { return referenceContents(GetParam()); }
};

TEST_P(ReferenceFile, ReadsBackToItsJsonValues) {
  expectSameContents(expected(), SaveDecoder::decode(readBytes(bin())));
  // The same file again through the path-based reader, which must agree with decoding the bytes
  // directly.
  expectSameRecord(std::get<PlayerSaveData>(expected().root), SaveManager::ReadFromBinaryFile<PlayerSaveData>(bin()));
}

TEST_P(ReferenceFile, WritingItsJsonGivesItsBytesWithOurLibrary) {
  // p06's reference writer skips an id after each back-reference; ours counts on.
  if (GetParam() == "p06_shared_string") GTEST_SKIP() << "ids after a back-reference differ by design";
  EXPECT_EQ(withOurLibraryName(readBytes(bin())), SaveEncoder::encode(expected()));
}

TEST_P(ReferenceFile, WritesAndReadsBackThroughAFile) {
  const auto path = freshFolder() / "playersavedata.txt";
  const auto record = std::get<PlayerSaveData>(expected().root);
  FileReadWrite::WriteToBinaryFile(path, record);
  expectSameRecord(record, FileReadWrite::ReadFromBinaryFile<PlayerSaveData>(path));
}

// Each name serves both as the file's base name and as the test's suffix, so it may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Save, ReferenceFile,
                         testing::Values("p01_fresh_record", "p02_empty_plane_array", "p03_one_plane",
                                         "p04_three_planes_floats", "p05_float_specials", "p06_shared_string",
                                         "p07_unicode_strings", "p08_long_strings", "p09_extreme_ints", "p10_null_runs",
                                         "p11_typical_progress"),
                         [](const testing::TestParamInfo<std::string>& tested) { return tested.param; });

TEST(ReferenceRoot, RedeemCodesRootIsRefusedAsAnInvalidCast) {
  const auto path = referenceDir() / "p12_reject_root_redeemcodes.bin";
  // Caught by hand because the reason and the offset are checked too, not just the type.
  try {
    SaveManager::ReadFromBinaryFile<PlayerSaveData>(path);
    FAIL() << "read a RedeemCodes root as a PlayerSaveData";
  } catch (const InvalidCastError& error) {
    EXPECT_EQ(error.reason(), "the root object 1 is a RedeemCodes, not a PlayerSaveData");
    EXPECT_EQ(error.offset(), 89u);
  }
}

TEST(ReferenceRoot, RedeemCodesRootReadsAsRedeemCodesOnly) {
  const auto path = referenceDir() / "p12_reject_root_redeemcodes.bin";
  const auto expected = referenceContents("p12_reject_root_redeemcodes");
  EXPECT_EQ(std::get<RedeemCodes>(expected.root).redeemCode,
            FileReadWrite::ReadFromBinaryFile<RedeemCodes>(path).redeemCode);
  EXPECT_EQ(withOurLibraryName(readBytes(path)), SaveEncoder::encode(expected));
  // The opposite mismatch, a player record asked for as RedeemCodes, must be refused as well.
  EXPECT_THROW(FileReadWrite::ReadFromBinaryFile<RedeemCodes>(referenceDir() / "p04_three_planes_floats.bin"),
               InvalidCastError);
}

}  // namespace
