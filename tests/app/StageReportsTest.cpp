#include <gtest/gtest.h>

#include <string>

#include "FreshFolder.h"
#include "ProgramRun.h"

namespace {

// Two minutes of the challenge stage, flown by the autopilot or by the sweep script, must end
// in the report and log kept in tests/data/stage-reports/: what the stage plays is its file's
// data, and moving it or reading it differently must change nothing. A deliberate change of
// the stage's play regenerates them (tests/data/stage-reports/README.md).
struct ReportCase {
  int seed;
  const char* flight;  // "autopilot" or "sweep"
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << "seed " << c.seed << ", " << c.flight; }

class StageReports : public ::testing::TestWithParam<ReportCase> {
 protected:
  std::filesystem::path folder = freshFolder();
};

TEST_P(StageReports, TwoMinutesOfTheChallengeStageEndAsKept) {
  const ReportCase& c = GetParam();
  // The script is named as the kept log names it, so that the files hold no checkout's path.
  std::filesystem::copy_file(SKYRAID_TESTDATA_DIR "/scripts/sweep.txt", folder / "sweep.txt");
  const std::string flight =
      c.flight == std::string("autopilot") ? std::string("--autopilot") : std::string("--input sweep.txt");
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --scene 2 --seed " + std::to_string(c.seed) +
                                    " --seconds 120 --data-dir data --report report.json --log run.log " + flight);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string kept =
      std::string(SKYRAID_TESTDATA_DIR "/stage-reports/seed") + std::to_string(c.seed) + "-" + c.flight;
  EXPECT_EQ(ProgramRun::read(folder / "report.json"), ProgramRun::read(kept + ".json"));
  EXPECT_EQ(ProgramRun::read(folder / "run.log"), ProgramRun::read(kept + ".log"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, StageReports,
                         ::testing::Values(ReportCase{1, "autopilot"}, ReportCase{1, "sweep"},
                                           ReportCase{2, "autopilot"}, ReportCase{2, "sweep"},
                                           ReportCase{3, "autopilot"}, ReportCase{3, "sweep"},
                                           ReportCase{4, "autopilot"}, ReportCase{4, "sweep"},
                                           ReportCase{5, "autopilot"}, ReportCase{5, "sweep"}),
                         [](const ::testing::TestParamInfo<ReportCase>& tested) {
                           return "Seed" + std::to_string(tested.param.seed) + "_" + tested.param.flight;
                         });

}  // namespace
