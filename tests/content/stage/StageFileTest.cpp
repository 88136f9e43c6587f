/*
 * Checks how stage files in TOML become stages, and how faulty ones are refused. The good cases
 * compare parsed values with the expected ones. The bad cases change a copy of the built-in text
 * in one or two places, parse it and look at the problems carried by the StageError. Expected line
 * numbers are searched for in the edited text rather than written down, so the built-in stage can
 * gain or lose lines without breaking them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/stage/StageError.h"
#include "content/stage/StageFile.h"
#include "platform/services/TextTable.h"
#include "FreshFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::string builtInText() { return std::string(StageFile::builtInText()); }

// The line (from 1) of the first line of `text` that holds `piece`, after `from` lines.
int lineHolding(const std::string& text, const std::string& piece, int from = 0) {
  int line = 0;
  std::size_t start = 0;
  // The bound includes text.size(), so the empty row after a final newline is looked at too;
  // substr allows that position and gives an empty string.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string row = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (++line > from && row.find(piece) != std::string::npos) return line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // This failure does not stop the test, and 0 is never a real line number, so a comparison with
  // it fails as well.
  ADD_FAILURE() << "no line holds " << piece;
  return 0;
}

// The built-in text with the first `was` after line `from` replaced by `now`.
std::string edited(const std::string& was, const std::string& now, int from = 0) {
  std::string text = builtInText();
  std::size_t at = 0;
  // Each pass moves to the character after the next newline, so `from` lines are skipped; with 0
  // the search starts at the top.
  for (int line = 1; line <= from; ++line) at = text.find('\n', at) + 1;
  at = text.find(was, at);
  // If `was` is not found, the replace below throws std::out_of_range, so a test cannot carry on
  // with the text unchanged.
  EXPECT_NE(at, std::string::npos) << was;
  return text.replace(at, was.size(), now);
}

// An empty list means that the text parsed without a StageError. The name given to parse is the
// one that the messages begin with.
std::vector<std::string> problemsOf(const std::string& text) {
  try {
    StageFile::parse(text, "stage.toml");
  } catch (const StageError& e) {
    return e.problems();
  }
  return {};
}

// The file holds what the code held before it: the engine's defaults where the code used them,
// and the challenge stage's own choices.
TEST(StageFile, TheBuiltInStageIsTheChallengeStage) {
  const Stage& stage = StageFile::builtIn();
  EXPECT_EQ(stage.name, "Challenge");
  EXPECT_EQ(stage.theme, "ChallengeLevel");
  EXPECT_EQ(stage.landscape.scrollSpeed, 3.0f);
  // The file gives a colour as three numbers; the alpha of 1 is filled in by the reader.
  EXPECT_EQ(stage.landscape.palette.grass, glm::vec4(0.46f, 0.69f, 0.34f, 1.0f));
  EXPECT_EQ(stage.landscape.clouds.speed, 0.012f);
  EXPECT_EQ(stage.landscape.near.size(), 11u);
  ASSERT_EQ(stage.loners.size(), 10u);
  EXPECT_EQ(stage.loners[3].kind, "saucer");
  EXPECT_EQ(stage.loners[3].at, glm::vec2(-2.0f, 122.0f));
  EXPECT_FALSE(stage.loners[3].commands);  // its kind's own flight
  ASSERT_EQ(stage.squads.size(), 5u);
  EXPECT_TRUE(stage.squads[2].briefFire);
  EXPECT_EQ(stage.squads[4].members.size(), 5u);
  EXPECT_EQ(stage.drops.outOf, 6);
  // Compared with a fresh DropManager rather than with numbers, so a change to the engine's
  // defaults fails here until the file follows. The boss's bands and volleys below are held to
  // their defaults in the same way.
  const DropManager defaults;
  EXPECT_EQ(stage.drops.snack, defaults.snackDraws);
  EXPECT_EQ(stage.drops.bullet, defaults.bulletDraws);
  EXPECT_EQ(stage.drops.money, defaults.moneyDraws);
  EXPECT_EQ(stage.boss.health, 120);
  EXPECT_EQ(stage.boss.hands.health, 40);
  EXPECT_EQ(stage.boss.hands.punch.size(), 3u);
  EXPECT_EQ(stage.boss.hands.punch[1].direction, MonsterController::MovementDirection::Back);
  EXPECT_EQ(stage.boss.bands, Boss3Controller().bands);
  EXPECT_EQ(stage.boss.volleys, WeaponController::Volleys{});
  EXPECT_EQ(stage.boss.guards.size(), 2u);
  EXPECT_EQ(stage.boss.at, glm::vec2(0.0f, 275.5f));
}

// The campaign's cards name each stage as its file does: every name and objective is one of the
// game's own texts, so that a Chinese player reads them in Chinese too.
TEST(StageFile, EveryCampaignStageNamesItselfInTheGamesOwnWords) {
  for (const Stage& stage : StageFile::campaign()) {
    for (const std::string& line : {stage.name, stage.objective}) {
      // A text that comes back unchanged counts as untranslated, so a translation spelt the same
      // as the original would fail too.
      EXPECT_NE(TextTable::translateIn(Language::SimplifiedChinese, line), line) << line;
    }
  }
}

TEST(StageFile, AFileReadsAsTheSameTextParsed) {
  const std::filesystem::path file = freshFolder() / "copy.toml";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before it is read back.
  std::ofstream(file) << builtInText();
  EXPECT_EQ(StageFile::read(file.string()), StageFile::builtIn());
}

TEST(StageFile, CommandsAndTheirDefaultsReplaceAKindsFlight) {
  // The first command leaves out movement_speed and must get 600, the second leaves out the
  // rotation speed and must get 0.08. Its movement_speed of 50 is a TOML integer, which has to be
  // accepted for a float.
  const Stage stage = StageFile::parse(edited("kind = \"bomber\"\nat = [0.0, 145.0]",
                                              "kind = \"bomber\"\nat = [0.0, 145.0]\nloop = false\n"
                                              "commands = [{ direction = \"RotateRight\", duration = 2.5 }, { "
                                              "direction = \"Left\", movement_speed = 50 }]"),
                                       "stage.toml");
  const StageMonster& bomber = stage.loners[6];
  ASSERT_TRUE(bomber.commands);
  ASSERT_EQ(bomber.commands->size(), 2u);
  EXPECT_EQ((*bomber.commands)[0].direction, MonsterController::MovementDirection::RotateRight);
  EXPECT_EQ((*bomber.commands)[0].duration, 2.5f);
  EXPECT_EQ((*bomber.commands)[0].movementSpeed, 600.0f);  // as a command is authored by default
  EXPECT_EQ((*bomber.commands)[1].movementSpeed, 50.0f);
  EXPECT_EQ((*bomber.commands)[1].rotationSpeed, 0.08f);
  EXPECT_EQ(bomber.loop, false);
}

// One fault and the refusal it must bring. `was` has to occur in the built-in text, where its
// first occurrence is replaced, and `lineOf` has to occur first on the line to be blamed, which
// need not be the edited one.
struct Refusal {
  const char* name;
  std::string was;     // replaced in the built-in file...
  std::string now;     // ...by this
  std::string lineOf;  // the refusal names the line holding this in the edited file
  std::string says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class StageRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StageRefusal, NamesTheLineAndWhatIsWrong) {
  const Refusal& r = GetParam();
  const std::string text = edited(r.was, r.now);
  const std::vector<std::string> problems = problemsOf(text);
  // Exactly one problem: a single fault must not set off further complaints. Fatal because
  // problems[0] is read below.
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  const int line = lineHolding(text, r.lineOf);
  EXPECT_THAT(problems[0], HasSubstr("stage.toml:" + std::to_string(line) + ": "));
  EXPECT_THAT(problems[0], HasSubstr(r.says));
}

// Most values sit just past a rule. With 6 draws numbered 0 to 5, money up to 6 can never be
// drawn; a third band ending at 0.7 is not below the 0.6 before it; Z 149 falls short of a zone
// starting at 150. When the last band is removed, the blame goes to the band left at 0.3, as the
// missing one has no line. The names become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, StageRefusal,
    ::testing::Values(
        Refusal{"UnknownKind", "kind = \"bomber\"", "kind = \"dragon\"", "dragon",
                "unknown monster kind \"dragon\" (known: drone, fighter, bomber, saucer)"},
        Refusal{"SquadOutsideThePlayArea", "at = [-3.0, 102.0]", "at = [-6.0, 102.0]", "[-6.0, 102.0]",
                "member 1 of squad 1 at X -6 is outside the play area (X from -4.8 to 4.8)"},
        Refusal{"MemberBehindItsZone", "at = [3.0, 151.0]", "at = [3.0, 149.0]", "[3.0, 149.0]",
                "member 2 of squad 2 at Z 149 is before Z 150: it would show before it wakes"},
        Refusal{"LonerBeyondTheEncounter", "at = [-1.5, 218.0]", "at = [-1.5, 290.0]", "[-1.5, 290.0]",
                "loner 10 at Z 290 is not before the boss encounter at Z 282"},
        Refusal{"PatternFieldOutOfRange", "interval = 0.5", "interval = 0.0", "interval = 0.0",
                "interval = 0 is out of range (0.05 to 30)"},
        Refusal{"UnknownBulletCount", "bullets = 3", "bullets = 4", "bullets = 4",
                "unknown bullet count \"4\" (known: 1, 3, 5, 7, 9)"},
        Refusal{"MissingBossBand", "[[boss.band]]\ndown_to = 0.0\nattack = \"Spiral\"", "", "down_to = 0.3",
                "the last band stops at 0.3: the boss has no band below it"},
        Refusal{"BandsOutOfOrder", "down_to = 0.4", "down_to = 0.7", "down_to = 0.7",
                "band 3 goes down to 0.7, not below the band before it (0.6)"},
        Refusal{"UnknownBandAttack", "attack = \"Circular\"", "attack = \"LeftHandPunch\"", "LeftHandPunch",
                "unknown attack \"LeftHandPunch\""},
        Refusal{"UnknownDirection", "direction = \"Back\"", "direction = \"Up\"", "\"Up\"",
                "unknown direction \"Up\" (known: Straight, Back, Left, Right, RotateLeft, RotateRight)"},
        Refusal{"MisspeltKey", "ramming = 3", "ramming = 3\nhelth = 120", "helth", "unknown key \"helth\" in [boss]"},
        Refusal{"OverlappingDrops", "money = [2, 5]", "money = [1, 5]", "money = [1, 5]",
                "money draws overlap the bullet draws"},
        Refusal{"DrawsNeverDrawn", "money = [2, 5]", "money = [2, 6]", "money = [2, 6]",
                "money draws 2 to 6 are not all drawn (from 0 to 5)"},
        Refusal{"UnknownGroundPiece", "\"pond\"", "\"lake\"", "\"lake\"", "unknown ground piece \"lake\""},
        Refusal{"ColourOutOfRange", "grass = [0.46, 0.69, 0.34]", "grass = [0.46, 1.69, 0.34]", "grass = [",
                "grass = 1.69 is out of range (0 to 1)"},
        Refusal{"UnknownMusic", "theme = \"ChallengeLevel\"", "theme = \"Jazz\"", "Jazz", "unknown music \"Jazz\""},
        Refusal{"NewerFormat", "format = 1", "format = 2", "format = 2", "format 2 is newer than this game reads (1)"},
        Refusal{"WrongType", "health = 120", "health = \"lots\"", "\"lots\"", "health must be a whole number"},
        Refusal{"BeyondAsciiOutsideAString", "ramming = 3", "ramming = 3 \u00a1", "ramming = 3 ",
                "a character beyond ASCII where TOML allows none"},
        Refusal{"Syntax", "name = \"Challenge\"", "name = \"Challenge", "name = \"Challenge", ""}),
    [](const ::testing::TestParamInfo<Refusal>& tested) { return std::string(tested.param.name); });

TEST(StageFile, AMissingValueIsNamedOnItsTablesLine) {
  // The newline goes too, so no blank row is left behind. A missing value has no line of its own,
  // so its table's header is blamed.
  const std::string text = edited("health = 120\n", "");
  EXPECT_THAT(problemsOf(text),
              ElementsAre("stage.toml:" + std::to_string(lineHolding(text, "[boss]")) + ": [boss] has no health"));
}

TEST(StageFile, EveryProblemIsListedInLineOrder) {
  std::string text = edited("attack = \"Spray\"", "attack = \"Spry\"");
  // The 15 is the length of the text being replaced, kind = "saucer" with its quotes. The saucer
  // stands above the boss's attack in the file, so its problem must come first although it was
  // edited second.
  text.replace(text.find("kind = \"saucer\""), 15, "kind = \"sorcerer\"");
  const std::vector<std::string> problems = problemsOf(text);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(problems[0], HasSubstr(":" + std::to_string(lineHolding(text, "sorcerer")) + ": "));
  EXPECT_THAT(problems[1], HasSubstr(":" + std::to_string(lineHolding(text, "Spry")) + ": "));
}

TEST(StageFile, AFileThatCannotBeReadIsOneProblem) {
  try {
    StageFile::read("/nonexistent/stage.toml");
    // Reached when read throws nothing; without it the test would pass in silence.
    FAIL() << "read a file that is not there";
  } catch (const StageError& e) {
    EXPECT_THAT(e.problems(), ElementsAre(HasSubstr("/nonexistent/stage.toml: cannot be read")));
  }
}

}  // namespace
