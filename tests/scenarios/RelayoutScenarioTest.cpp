#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "FreshFolder.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickInit.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "shop/LevelSelectCanvas.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::ivec2 kPortrait{540, 960};
const glm::ivec2 kLandscape{1280, 720};
constexpr const char* kEnterChallenge = "f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n";

// Where a widget is on the screen and how large its text is drawn.
struct Placed {
  glm::vec2 min;
  glm::vec2 max;
  float fontSize;  // 0 without a text
};

// Every rectangle of the interface, shown or not, by object path.
using Layout = std::map<std::string, Placed>;

void collect(const SceneObject& object, const std::string& parentPath, Layout& into) {
  const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
  if (const ScreenRect* rect = object.getComponent<ScreenRect>(); rect && Canvas::of(object)) {
    const Text* text = object.getComponent<Text>();
    into[path] = {rect->screenMin(), rect->screenMax(),
                  text ? text->fontSize() * object.transform().lossyScale().y : 0.0f};
  }
  for (const Transform* child : object.transform().children()) collect(child->sceneObject(), path, into);
}

// The game as the front ends start it, on a screen of `screen` pixels, with a script played.
struct Session {
  World world;
  StateReport report;
  std::filesystem::path dataDir = freshFolder();
  std::optional<InputScriptPlayer> player;
  std::uint64_t frame = 0;

  Session(glm::ivec2 screen, const std::string& script) {
    world.dataFolder().setPath(dataDir.string());
    Game::install(world, report);
    world.input().setScreenSize(screen.x, screen.y);
    world.scenes().loadSceneNow(0);
    player.emplace(InputScript::parse(script, "relayout.txt", kFrame));
  }

  void runTo(std::uint64_t last) {
    while (frame < last) {
      player->runActionsFor(world, ++frame);
      world.runFrame(static_cast<float>(kFrame));
    }
    EXPECT_EQ(player->failedClicks(), 0);
  }

  Layout layout() const {
    Layout placed;
    for (const SceneObject* root : world.rootObjects()) collect(*root, "", placed);
    return placed;
  }
};

// The layout of a fresh start at `screen` that plays `script` up to `frame`.
Layout freshLayout(glm::ivec2 screen, const std::string& script, std::uint64_t frame) {
  Session fresh(screen, script);
  fresh.runTo(frame);
  return fresh.layout();
}

void expectSameLayout(const Layout& resized, const Layout& fresh) {
  ASSERT_EQ(resized.size(), fresh.size());
  for (const auto& [path, was] : fresh) {
    SCOPED_TRACE(path);
    const auto it = resized.find(path);
    ASSERT_NE(it, resized.end());
    EXPECT_NEAR(it->second.min.x, was.min.x, 0.01f);
    EXPECT_NEAR(it->second.min.y, was.min.y, 0.01f);
    EXPECT_NEAR(it->second.max.x, was.max.x, 0.01f);
    EXPECT_NEAR(it->second.max.y, was.max.y, 0.01f);
    EXPECT_NEAR(it->second.fontSize, was.fontSize, 0.01f);
  }
}

std::string screenLine(std::uint64_t frame, glm::ivec2 size) {
  return "f" + std::to_string(frame) + " screen " + std::to_string(size.x) + " " + std::to_string(size.y) + "\n";
}

// A window resized at the menu, in a run and over an ad, and back: every widget stands where a
// fresh start at the new size puts it, among them those a player looks for first.
TEST(RelayoutScenario, AfterEveryResizeTheInterfaceIsLaidOutAsAFreshStartAtThatSize) {
  const struct {
    const char* what;
    std::string before;  // the script up to the resizes
    std::vector<glm::ivec2> sizes;
  } cases[] = {
      {"menu, to landscape", "", {kLandscape}},
      {"menu, to landscape and back", "", {kLandscape, kPortrait}},
      {"run, to landscape", kEnterChallenge, {kLandscape}},
      {"run, to landscape and back", kEnterChallenge, {kLandscape, kPortrait}},
      {"paused run, to landscape",
       std::string(kEnterChallenge) + "f50 click Managers/UI/InGame/PauseButton\n",
       {kLandscape}},
      {"an ad shown, to landscape", "2s click Managers/UI/StartMenu/AdButton\n", {kLandscape}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script = c.before;
    std::uint64_t at = 130;  // the ad is up from 2 s
    for (const glm::ivec2 size : c.sizes) script += screenLine(at += 10, size);
    Session resized(kPortrait, script);
    resized.runTo(at + 10);
    const Layout layout = resized.layout();
    expectSameLayout(layout, freshLayout(c.sizes.back(), c.before, at + 10));
    for (const char* path :
         {"Managers/UI/InGame/PauseButton", "Managers/UI/Controls/SkillButton1", "Managers/UI/Controls/SkillButton3",
          "Managers/UI/StartMenu/QuitButton", "Managers/UI/StartMenu/Money", "Managers/MenuBar/Background",
          "Managers/MenuBar/AchievementsButton", "Managers/UI/StartMenu/LevelSelect/Carousel/Entry6/Tagline"}) {
      EXPECT_TRUE(layout.contains(path)) << path;
    }
  }
}

// What the player was doing survives the resize: the panel open, the text typed, a slider's
// value, the pause and the carousel's entry.
TEST(RelayoutScenario, AResizeKeepsWhatThePlayerHadOpenTypedAndChosen) {
  Session menu(kPortrait,
               "f2 click Managers/UI/StartMenu/LevelSelect/LeftArrow\n"
               "f60 click Managers/UI/StartMenu/RedeemButton\n"
               "f62 click Managers/UI/Redeem/Code\n"
               "f63 type abc\n" +
                   screenLine(70, kLandscape));
  menu.runTo(80);
  const InputField& field = *menu.world.find("Managers/UI/Redeem/Code")->getComponent<InputField>();
  EXPECT_TRUE(Canvas::isShown(*menu.world.find("Managers/UI/Redeem")));
  EXPECT_EQ(field.text(), "abc");
  EXPECT_EQ(menu.world.pointers().focusedField(), &field);
  const LevelSelectCanvas& carousel =
      *menu.world.find("Managers/UI/StartMenu/LevelSelect/Carousel")->getComponent<LevelSelectCanvas>();
  EXPECT_EQ(carousel.selectID, 0);
  const float cardX = menu.world.find("Managers/UI/StartMenu/LevelSelect/Carousel/Entry0")
                          ->getComponent<ScreenRect>()
                          ->screenCentre()
                          .x;
  EXPECT_NEAR(cardX, static_cast<float>(kLandscape.x) * 0.5f, 0.01f) << "the endless mode's card stays in view";

  Session options(kPortrait,
                  "f10 click Managers/MenuBar/OptionsButton\n"
                  "f12 down 0 400 645\nf14 move 0 300 645\nf16 up 0 300 645\n" +
                      screenLine(20, kLandscape));
  options.runTo(19);
  const Slider& music = *options.world.find("Managers/UI/Options/Panel/MusicSlider")->getComponent<Slider>();
  const float chosen = music.value();
  EXPECT_NEAR(chosen, 0.375f, 0.01f);
  options.runTo(30);
  EXPECT_TRUE(Canvas::isShown(*options.world.find("Managers/UI/Options/Panel")));
  EXPECT_EQ(music.value(), chosen);

  Session paused(kPortrait, std::string(kEnterChallenge) + "f50 click Managers/UI/InGame/PauseButton\n" +
                                screenLine(60, kLandscape));
  paused.runTo(70);
  EXPECT_EQ(GameManager::_instance->gameState, GameState::Pause);
  EXPECT_EQ(paused.world.time().timeScale(), 0.0f);
}

// After portrait to landscape mid-run a finger steers wherever the buttons are not: where the
// portrait skill buttons were, and beside the new ones, where a right thumb rests.
TEST(RelayoutScenario, AfterAResizeInARunEveryFingerOffTheButtonsSteers) {
  const struct {
    glm::vec2 touch;
    bool steers;
  } cases[] = {
      {{600.0f, 200.0f}, true},   // where the skill buttons of a 540 x 960 screen stood
      {{1250.0f, 190.0f}, true},  // right of and above the landscape skill buttons
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touch.x);
    Session run(kPortrait, std::string(kEnterChallenge) + screenLine(60, kLandscape) + "f70 down 0 " +
                               std::to_string(c.touch.x) + " " + std::to_string(c.touch.y) + "\n");
    run.runTo(71);
    EXPECT_EQ(JoyStickInit::_instance.required("the joystick router").js->_dragging, c.steers);
    JoyStick::xmag = JoyStick::zmag = 0.0f;  // shared axes: none left over for the next run
  }
}

}  // namespace

// A phone's notch and home indicator (told after the start, as a page learns them, and again
// after a turn): every widget of the interface stands inside the rest of the screen, in the
// menu and in a run, and with the insets gone the layout is a plain start's again.
TEST(RelayoutScenario, TheInterfaceKeepsInsideTheSafeArea) {
  const struct {
    const char* what;
    std::string script;
    glm::ivec2 screen;
    ScreenShape::Insets insets;
  } cases[] = {
      {"menu, portrait", "", kPortrait, {0, 0, 60, 140}},
      {"run, portrait", kEnterChallenge, kPortrait, {0, 0, 60, 140}},
      {"run, turned landscape",
       std::string(kEnterChallenge) + screenLine(40, kLandscape),
       kLandscape,
       {130, 130, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session run(kPortrait, c.script);
    run.runTo(30);
    run.world.input().setSafeInsets(c.insets);
    run.runTo(60);
    const ScreenShape shape{c.screen, c.insets};
    const glm::vec2 low(shape.safeOrigin());
    const glm::vec2 high = low + glm::vec2(shape.safeSize());
    const Layout layout = run.layout();
    for (const char* path :
         {"Managers/UI/InGame/PauseButton", "Managers/UI/Controls/SkillButton1", "Managers/UI/Controls/SkillButton3",
          "Managers/UI/StartMenu/QuitButton", "Managers/UI/StartMenu/Money", "Managers/MenuBar/AchievementsButton"}) {
      SCOPED_TRACE(path);
      const auto it = layout.find(path);
      ASSERT_NE(it, layout.end());
      EXPECT_GE(it->second.min.x, low.x - 0.01f);
      EXPECT_GE(it->second.min.y, low.y - 0.01f);
      EXPECT_LE(it->second.max.x, high.x + 0.01f);
      EXPECT_LE(it->second.max.y, high.y + 0.01f);
    }
    run.world.input().setSafeInsets({});
    run.runTo(70);
    expectSameLayout(run.layout(), freshLayout(c.screen, c.script, 70));
  }
}
