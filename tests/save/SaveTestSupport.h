/*
 * Loads save fixtures from disk and compares two saves, reporting differences as GoogleTest
 * failures. A fixture name becomes a JSON path, then parsed JSON, then a SaveContents. Comparison
 * works downwards from the whole contents to the player record to each plane, with the expected
 * value always first. The helpers share no state, so they can be called in any order.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "save/PlayerSaveData.h"
#include "save/SaveContents.h"
#include "save/SaveJson.h"

namespace savetest {

inline std::filesystem::path referenceDir() { return std::filesystem::path(SKYRAID_TESTDATA_DIR) / "save"; }

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // ASSERT_* can't be used in a function that returns a value, so a failed open is recorded and
  // the caller gets an empty vector.
  EXPECT_TRUE(in) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failure here returns only from this helper; the calling test carries on unless it checks for
  // fatal failures.
  ASSERT_TRUE(out) << "cannot write " << path;
}

inline nlohmann::ordered_json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  // Parsing throws on empty or malformed input, so a missing file ends in an exception.
  return nlohmann::ordered_json::parse(in);
}

inline SaveContents referenceContents(const std::string& name) {
  return SaveJson::fromJson(readJson(referenceDir() / (name + ".json")));
}

// With ==, 0.0f equals -0.0f and NaN differs from itself; as bits, 0x00000000 and 0x80000000
// differ and identical NaNs match.
inline std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Field by field, floats by bit pattern, so that NaN payloads and -0 count.
inline void expectSamePlane(const PlayerSaveData::PlaneSaveData& want, const PlayerSaveData::PlaneSaveData& got,
                            std::size_t index) {
  SCOPED_TRACE("planeSaveData[" + std::to_string(index) + "]");
  EXPECT_EQ(want.dmg, got.dmg);
  EXPECT_EQ(want.hp, got.hp);
  EXPECT_EQ(bits(want.speed), bits(got.speed));
  EXPECT_EQ(want.bought, got.bought);
  EXPECT_EQ(want.attackCurrentLevel, got.attackCurrentLevel);
  EXPECT_EQ(want.attackMaximumLevel, got.attackMaximumLevel);
  EXPECT_EQ(want.healthCurrentLevel, got.healthCurrentLevel);
  EXPECT_EQ(want.healthMaximumLevel, got.healthMaximumLevel);
  EXPECT_EQ(want.speedCurrentLevel, got.speedCurrentLevel);
  EXPECT_EQ(want.speedMaximumLevel, got.speedMaximumLevel);
  EXPECT_EQ(want.attackMaximum, got.attackMaximum);
  EXPECT_EQ(want.hpMaximum, got.hpMaximum);
  EXPECT_EQ(bits(want.speedMaximum), bits(got.speedMaximum));
}

inline void expectSameRecord(const PlayerSaveData& want, const PlayerSaveData& got) {
  // An absent plane list and an empty one count as different.
  ASSERT_EQ(want.planeSaveData.has_value(), got.planeSaveData.has_value());
  if (want.planeSaveData) {
    // Must be fatal: the loop indexes both lists by the expected size.
    ASSERT_EQ(want.planeSaveData->size(), got.planeSaveData->size());
    for (std::size_t i = 0; i < want.planeSaveData->size(); ++i) {
      expectSamePlane((*want.planeSaveData)[i], (*got.planeSaveData)[i], i);
    }
  }
  EXPECT_EQ(want.money, got.money);
  EXPECT_EQ(want.level, got.level);
  EXPECT_EQ(want.selectedPlane, got.selectedPlane);
  EXPECT_EQ(want.challengeModeCleared, got.challengeModeCleared);
  EXPECT_EQ(want.highestScoreInEndlessMode, got.highestScoreInEndlessMode);
  EXPECT_EQ(want.highestScoreInChallengeMode, got.highestScoreInChallengeMode);
  EXPECT_EQ(want.codes.redeemCode, got.codes.redeemCode);
}

inline void expectSameContents(const SaveContents& want, const SaveContents& got) {
  // Stops before the std::get calls below, which throw if the two roots hold different
  // alternatives.
  ASSERT_EQ(want.root.index(), got.root.index());
  if (const auto* record = std::get_if<PlayerSaveData>(&want.root)) {
    expectSameRecord(*record, std::get<PlayerSaveData>(got.root));
  } else {
    EXPECT_EQ(std::get<RedeemCodes>(want.root).redeemCode, std::get<RedeemCodes>(got.root).redeemCode);
  }
  // Still checked when the record comparison stops early, since its ASSERT leaves only that
  // helper.
  EXPECT_EQ(want.layout.capacity, got.layout.capacity);
  EXPECT_EQ(want.layout.version, got.layout.version);
  EXPECT_EQ(want.layout.aliases, got.layout.aliases);
}

}  // namespace savetest
