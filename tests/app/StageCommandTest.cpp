/*
 * Runs the program itself on stage files and judges it by exit code, output and the files it
 * leaves. Faulty stages are made by editing the shipped one, so they differ from a good file only
 * in the edit. A check that finds problems ends with 1 and prints them on the standard output; a
 * usage error, or a refusal to play, ends with 2 and goes to the error output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "FreshFolder.h"
#include "ProgramRun.h"

using ::testing::HasSubstr;

namespace {

const std::string kShipped = SKYRAID_SOURCE_DIR "/content/stages/challenge.toml";

class StageCommand : public ::testing::Test {
 protected:
  std::filesystem::path folder = freshFolder();

  // The shipped stage with `was` replaced by `now`, as bad.toml in the test's folder.
  void writeEdited(const std::string& was, const std::string& now) {
    // Only the first match is replaced. If the shipped stage no longer holds the text, find()
    // gives npos and replace() throws, so the test fails rather than run on an unedited file.
    std::string text = ProgramRun::read(kShipped);
    text.replace(text.find(was), was.size(), now);
    ProgramRun::write(folder / "bad.toml", text);
  }
};

TEST_F(StageCommand, AGoodFileIsSummedUpWithExitCode0) {
  const ProgramRun run = ProgramRun::start(folder, "stage check '" + kShipped + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // These counts come from the shipped stage and change with it: 10 loners, 14 in squads, 2 guards
  // and the boss's three make the 29 monsters counted further down.
  EXPECT_EQ(run.out, kShipped +
                         ": \"Challenge\" is fine: 10 loners, 5 squads of 14 monsters, 2 guards, and a boss of 200 "
                         "health in 5 bands\n");
}

TEST_F(StageCommand, EveryProblemIsPrintedWithItsLineAndExitCode1) {
  writeEdited("kind = \"bomber\"", "kind = \"dragon\"");
  // The second edit starts from bad.toml, as writeEdited() would begin again from the shipped
  // stage and lose the first.
  std::string text = ProgramRun::read(folder / "bad.toml");
  text.replace(text.find("interval = 0.5"), 14, "interval = 0.0");
  ProgramRun::write(folder / "bad.toml", text);
  const ProgramRun run = ProgramRun::start(folder, "stage check bad.toml");
  EXPECT_EQ(run.exitCode, 1);
  // The pattern must match the whole output, so there are exactly two problems, in this order, one
  // line each.
  EXPECT_THAT(run.out, ::testing::MatchesRegex("bad.toml:[0-9]+: unknown monster kind \"dragon\" [^\n]*\n"
                                               "bad.toml:[0-9]+: interval = 0 is out of range [^\n]*\n"));
}

TEST_F(StageCommand, AFileThatIsNotThereIsAProblemToo) {
  const ProgramRun run = ProgramRun::start(folder, "stage check missing.toml");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("missing.toml: cannot be read"));
}

TEST_F(StageCommand, NoFileIsAUsageError) {
  const ProgramRun run = ProgramRun::start(folder, "stage check");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("FILE"));
}

// --stage plays the file as the challenge stage, scene 2 unless another is asked for.
TEST_F(StageCommand, AStageFileIsPlayedHeadlessInTheChallengeScene) {
  writeEdited("[[loner]]\nkind = \"bomber\"\nat = [-1.5, 218.0]\n", "");
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --stage bad.toml --seconds 5 --data-dir data --report report.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string report = ProgramRun::read(folder / "report.json");
  EXPECT_THAT(report, HasSubstr("\"sceneName\": \"ChallengeStage\""));
  EXPECT_THAT(report, HasSubstr("\"waiting\": 28"));  // 29 monsters with the boss's three, less the loner
}

TEST_F(StageCommand, AStageFileWithProblemsIsRefusedBeforeAnythingRuns) {
  writeEdited("kind = \"bomber\"", "kind = \"dragon\"");
  // An empty front starts the program without --headless; the offscreen video driver spares it a
  // display.
  for (const char* front : {"--headless", ""}) {
    const ProgramRun run = ProgramRun::start(folder, std::string(front) + " --stage bad.toml --data-dir data",
                                             "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.exitCode, 2) << front;
    EXPECT_THAT(run.err, ::testing::MatchesRegex("bad.toml:[0-9]+: unknown monster kind \"dragon\"[^\n]*\n"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "it ran";
  }
}

}  // namespace
