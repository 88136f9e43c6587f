/*
 * Parses small input scripts and plays them against a world, checking the actions, the error texts
 * and the frame in which each effect shows. The parser turns a line into an action with a frame, a
 * kind and the fields that kind uses, or refuses the script naming the file and line. The player
 * is called with a frame number before the world runs that frame, and carries out the actions due
 * in it. Frames count from 1, and times in seconds are converted with the frame length handed to
 * the parser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScreenRect.h"

using ::testing::HasSubstr;

namespace {

constexpr double kFrame = 1.0 / 60.0;

ScriptAction parseOne(const std::string& line) {
  // When nothing was parsed the caller gets a default action, so its checks can fail normally
  // instead of front() reading an empty list.
  const InputScript script = InputScript::parse(line, "s.txt", kFrame);
  EXPECT_EQ(script.actions().size(), 1u) << line;
  return script.actions().empty() ? ScriptAction{} : script.actions().front();
}

TEST(InputScriptParse, GoodLines) {
  const struct {
    const char* line;
    std::uint64_t frame;
    ScriptActionKind kind;
    int finger;
    float x, y;
    const char* text;
  } cases[] = {
      {"f1 down 0 540 960", 1, ScriptActionKind::Down, 0, 540, 960, ""},
      {"  f120   move 3 10.5 -2  ", 120, ScriptActionKind::Move, 3, 10.5f, -2, ""},
      {"0s up 1 0 0", 1, ScriptActionKind::Up, 1, 0, 0, ""},
      {"2.5s type gift code  2024", 151, ScriptActionKind::Type, 0, 0, 0, "gift code  2024"},
      {"1s click Canvas/Start Menu/Play", 61, ScriptActionKind::Click, 0, 0, 0, "Canvas/Start Menu/Play"},
      {"0.01s quit", 2, ScriptActionKind::Quit, 0, 0, 0, ""},
      {"f9 screen 1280 720", 9, ScriptActionKind::Screen, 0, 1280, 720, ""},
  };
  // Every field is compared, so those an action does not use must stay zero or empty. Seconds are
  // counted on from frame 1: 2.5 s is 150 frames and gives frame 151, while 0.01 s, 0.6 of a
  // frame, gives frame 2.
  for (const auto& c : cases) {
    const ScriptAction a = parseOne(c.line);
    EXPECT_EQ(a.frame, c.frame) << c.line;
    EXPECT_EQ(a.kind, c.kind) << c.line;
    EXPECT_EQ(a.fingerId, c.finger) << c.line;
    EXPECT_EQ(a.x, c.x) << c.line;
    EXPECT_EQ(a.y, c.y) << c.line;
    EXPECT_EQ(a.text, c.text) << c.line;
  }
  EXPECT_EQ(parseOne("f5 key escape").key, Key::Escape);
  // Key names are read without regard to case, and a second keydown of a held key is kept as an
  // action of its own.
  const InputScript held = InputScript::parse("f1 keydown right\nf2 keydown Right\nf9 keyup RIGHT\n", "s.txt", kFrame);
  ASSERT_EQ(held.actions().size(), 3u);
  EXPECT_EQ(held.actions()[1].kind, ScriptActionKind::KeyDown);  // held: a repeat
  EXPECT_EQ(held.actions()[2].kind, ScriptActionKind::KeyUp);
  EXPECT_EQ(held.actions()[2].key, Key::Right);
}

TEST(InputScriptParse, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
  const InputScript script = InputScript::parse("# taps\n\n   \nf2 key A\r\n# done\nf2 key S\n", "s.txt", kFrame);
  ASSERT_EQ(script.actions().size(), 2u);
  EXPECT_EQ(script.actions()[0].line, 4);
  EXPECT_EQ(script.actions()[1].line, 6);
  EXPECT_EQ(script.lastFrame(), 2u);
}

TEST(InputScriptParse, BadLinesAreRefusedWithFileAndLine) {
  // Messages are matched as part of the error text, so a row may give only the start.
  // 18446744073709551616 is 2^64, one more than a 64-bit frame number holds, and 1e18 s would be
  // 6e19 frames. Order is checked across both notations: 1s is frame 61 and so lies before f100.
  // Being early by less than a frame, as 0.999s is after 1s, is refused too. A key action on a
  // held key ends the hold, which leaves the later keyup nothing to release.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"f1 key A\n\nf7 jump", "s.txt:3: unknown action \"jump\""},
      {"x12 quit", "s.txt:1: bad time \"x12\""},
      {"f0 quit", "s.txt:1: bad time \"f0\": frames count from f1"},
      {"-1s quit", "s.txt:1: bad time \"-1s\""},
      {"nans quit", "s.txt:1: bad time \"nans\""},
      {"infs quit", "s.txt:1: bad time \"infs\""},
      {"1e18s quit", "s.txt:1: bad time \"1e18s\": too far ahead to count in frames"},
      {"f18446744073709551616 quit", "s.txt:1: bad time \"f18446744073709551616\""},
      {"f1", "s.txt:1: a time needs an action after it"},
      {"f1 down 0 5", "s.txt:1: \"down\" needs a finger id and a position"},
      {"f1 down a 5 5", "s.txt:1: bad finger id \"a\""},
      {"f1 move 0 5 nan", "s.txt:1: bad y \"nan\""},
      {"f1 up 0 5 5 5", "s.txt:1: unexpected \"5\" after \"up\""},
      {"f1 key Jump", "s.txt:1: unknown key \"Jump\""},
      {"f1 key", "s.txt:1: \"key\" needs a key name"},
      {"f1 keydown", "s.txt:1: \"keydown\" needs a key name: keydown NAME"},
      {"f1 keydown Up\nf2 keyup Down", "s.txt:2: \"keyup Down\" releases a key that no keydown holds"},
      {"f1 keydown Up\nf2 key Up\nf3 keyup Up", "s.txt:3: \"keyup Up\" releases a key that no keydown holds"},
      {"f1 click", "s.txt:1: \"click\" needs an object path"},
      {"f1 type   ", "s.txt:1: \"type\" needs text"},
      {"f1 quit now", "s.txt:1: unexpected \"now\" after \"quit\""},
      {"f1 screen 1280", "s.txt:1: \"screen\" needs a size: screen W H"},
      {"f1 screen 239 720", "s.txt:1: bad screen side \"239\" (whole pixels from 240 to 16384)"},
      {"f1 screen 1280 720.5", "s.txt:1: bad screen side \"720.5\""},
      {"f1 screen 1280 16385", "s.txt:1: bad screen side \"16385\""},
      {"f20 quit\nf10 quit", "s.txt:2: time goes backwards (f10 after f20)"},
      {"1s quit\n0.999s quit", "s.txt:2: time goes backwards (0.999s after 1s)"},
      {"f100 quit\n1s quit", "s.txt:2: time goes backwards (1s after f100)"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::parse(c.script, "s.txt", kFrame);
      // Reached only when parse returns. An exception of another type is not caught here and fails
      // the test as well.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const InputScriptError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.script;
    }
  }
}

TEST(InputScriptParse, EveryFuzzerFindIsRefusedOrRead) {
  // A file may load or be refused, but only with InputScriptError: another exception or a crash
  // fails the test.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SKYRAID_TESTDATA_DIR) / "scripts" / "crashers")) {
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    try {
      const InputScript script = InputScript::load(entry.path().string(), kFrame);
      for (const ScriptAction& action : script.actions()) EXPECT_GE(action.frame, 1u);
    } catch (const InputScriptError&) {
      // refused with the file and line
    }
  }
}

TEST(InputScriptParse, MissingFileIsRefused) {
  // An unreadable file raises the same error type as a bad line, so one catch covers both.
  EXPECT_THROW(InputScript::load("/nonexistent/script.txt", kFrame), InputScriptError);
}

TEST(InputScriptPlayer, FeedsInputInItsFrameAndLogsClicksThatCannotBeMade) {
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& ok = world.createObject("Ok", &canvas.transform());
  ok.addComponent<ScreenRect>();
  ok.addComponent<Image>();
  int clicks = 0;
  ok.addComponent<Button>().onClick.addListener([&clicks] { ++clicks; });

  // The click on the missing object is the sixth line of this text, which is the line number the
  // log has to name.
  InputScriptPlayer player(InputScript::parse(
      "f2 down 4 100 200\nf2 key Space\nf2 keydown Right\nf3 up 4 100 200\nf3 click Canvas/Ok\nf3 click Canvas/Gone\n"
      "f4 keyup Right\nf4 screen 800 600\nf4 quit",
      "play.txt", kFrame));
  // Drops what was logged before, so that the last check can match only this run.
  Log::clearCapture();
  for (std::uint64_t frame = 1; frame <= 4; ++frame) {
    // Fed before the frame runs, so that the frame already sees them: the touch of f2 has begun by
    // the checks of frame 2.
    player.runActionsFor(world, frame);
    world.runFrame(static_cast<float>(kFrame));
    const Input& input = world.input();
    if (frame == 1) {
      EXPECT_EQ(input.touchCount(), 0);
    }
    if (frame == 2) {
      ASSERT_EQ(input.touchCount(), 1);
      EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
      EXPECT_TRUE(input.getKeyDown(Key::Space));
    }
    // A lifted touch is still listed in the frame that ends it. Space came from a key action and
    // is up again a frame later, while Right came from keydown and stays held until its keyup in
    // frame 4.
    if (frame == 3) {
      ASSERT_EQ(input.touchCount(), 1);
      EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
      EXPECT_FALSE(world.quitRequested());
      EXPECT_FALSE(input.getKey(Key::Space));
      EXPECT_TRUE(input.getKey(Key::Right));
    }
    // A quit in the same frame does not keep the frame's other input from arriving.
    if (frame == 4) {
      EXPECT_TRUE(input.getKeyUp(Key::Right));
    }
  }
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(world.input().screenSize(), glm::ivec2(800, 600));
  // The failed click is counted and logged but does not stop the script: the actions after it
  // still run, and none is left pending.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(player.failedClicks(), 1);
  EXPECT_EQ(player.pendingActions(), 0u);
  EXPECT_TRUE(Log::contains("play.txt:6: click failed: no object \"Canvas/Gone\""));
}

TEST(InputScriptPlayer, AScreenActionGoesToTheFrontEndsResizeWhereItHasOne) {
  World world;
  InputScriptPlayer player(InputScript::parse("f1 screen 1280 720", "resize.txt", kFrame));
  glm::ivec2 asked{0, 0};
  // With a resize callback set, the action only asks for the size and leaves the input's screen
  // size alone. Without one, as in the test above, the input itself takes the new size.
  player.setResize([&asked](int width, int height) { asked = {width, height}; });
  player.runActionsFor(world, 1);
  EXPECT_EQ(asked, glm::ivec2(1280, 720));
  EXPECT_EQ(world.input().screenSize(), Input::kDefaultScreenSize) << "the window's new size comes from the window";
}

}  // namespace
