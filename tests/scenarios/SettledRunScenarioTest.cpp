#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "save/GauntletBest.h"
#include "save/PlayerSaveData.h"
#include "save/SaveManager.h"
#include "shared/SceneBuild.h"

namespace {

struct Case {
  int scene;
  std::uint64_t seed;
};

// The plane, left where it starts, is shot down while its last bullets are still in the air;
// on these seeds they bring monsters down in the second before the end panel opens. The run was
// settled when the plane fell: the panel counts up what was credited and saved, not those kills.
class SettledRun : public ::testing::TestWithParam<Case> {};

TEST_P(SettledRun, EndPanelShowsWhatWasCreditedAndSaved) {
  const std::filesystem::path folder = freshFolder();
  const ProgramRun run = ProgramRun::start(folder, "--headless --scene " + std::to_string(GetParam().scene) +
                                                       " --seed " + std::to_string(GetParam().seed) +
                                                       " --seconds 90 --data-dir data --report report.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
  const nlohmann::json& panel = report["panels"]["end"];
  ASSERT_TRUE(panel.is_object()) << "the plane outlived the run";
  EXPECT_EQ(panel["heading"], "Defeat");
  const nlohmann::json& tally = report["run"];
  EXPECT_EQ(panel["score"], std::to_string(tally["totalScore"].get<int>()));
  EXPECT_EQ(panel["kills"], "Killed " + std::to_string(tally["monsterKilled"].get<int>()));
  EXPECT_EQ(panel["money"], std::to_string(tally["totalMoney"].get<int>()));

  const PlayerSaveData saved =
      SaveManager::ReadFromBinaryFile<PlayerSaveData>((folder / "data" / "playersavedata.txt").string());
  EXPECT_EQ(std::to_string(saved.money), panel["money"]);  // a fresh save starts with none
  const std::int32_t best = GetParam().scene == SceneBuild::kChallengeStage
                                ? saved.highestScoreInChallengeMode
                                : GauntletBest::read(GauntletBest::pathIn((folder / "data").string())).score;
  EXPECT_EQ(std::to_string(best), panel["score"]);
}

INSTANTIATE_TEST_SUITE_P(PlaneLeftAlone, SettledRun,
                         ::testing::Values(Case{SceneBuild::kChallengeStage, 4}, Case{SceneBuild::kGauntlet, 5}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return "Scene" + std::to_string(param.param.scene) + "Seed" +
                                  std::to_string(param.param.seed);
                         });

}  // namespace
