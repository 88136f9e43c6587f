#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "FrameStepper.h"
#include "FreshFolder.h"
#include "app/GamepadInput.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/PauseRequest.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/ScreenRect.h"
#include "ProgramRun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(GamepadStickTest, DeadZoneThenRisingToFullTiltWithYUp) {
  const struct {
    Sint16 x, y;
    glm::vec2 expected;
  } cases[] = {
      {0, 0, {0, 0}},
      {5000, -3000, {0, 0}},  // resting inside the dead zone
      {32767, 0, {1, 0}},
      {-32768, 0, {-1, 0}},  // the far end counts as full tilt, no further
      {0, -32768, {0, 1}},   // pushed up: screen up
      {0, 32767, {0, -1}},
      {0, 19660, {0, -0.5f}},               // 0.6 of the travel: half-way past the dead zone
      {23170, -23170, {0.7071f, 0.7071f}},  // full tilt on a diagonal stays on the unit circle
  };
  for (const auto& c : cases) {
    const glm::vec2 axes = GamepadInput::stickAxes(c.x, c.y);
    EXPECT_NEAR(axes.x, c.expected.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(axes.y, c.expected.y, 1e-3f) << c.x << "," << c.y;
  }
}

// A virtual SDL game controller stands in for a real pad: it is plugged in, tilted and pressed
// through SDL itself, so the events take the path a real one's take.
class GamepadInputTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
      GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
    JoyStick::xmag = JoyStick::zmag = 0.0f;
  }
  void TearDown() override {
    gamepads_.reset();
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
  }

  void plugIn() {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
    ASSERT_NE(gamepads_->rumblePad(), nullptr);
  }
  void unplug() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    pump();
  }
  void tilt(Sint16 x, Sint16 y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    pump();
  }
  void press(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    pump();
  }
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) gamepads_->handle(event);
    gamepads_->update();
  }

  World world_;
  std::unique_ptr<GamepadInput> gamepads_ = std::make_unique<GamepadInput>(world_);
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadInputTest, LeftStickSteersWhileNoFingerHoldsTheOnScreenStick) {
  plugIn();
  tilt(32767, 0);
  EXPECT_EQ(JoyStick::xmag, 1.0f);
  EXPECT_EQ(JoyStick::zmag, 0.0f);
  tilt(1000, 1000);  // let go: the plane stops
  EXPECT_EQ(JoyStick::xmag, 0.0f);
  JoyStick::xmag = 0.4f;  // whatever else writes the axes meanwhile is left alone
  pump();
  EXPECT_EQ(JoyStick::xmag, 0.4f);

  JoyStick& onScreen = world_.createObject("Knob").addComponent<JoyStick>();
  onScreen._dragging = true;
  tilt(-32768, 0);
  EXPECT_EQ(JoyStick::xmag, 0.4f);  // the finger steers
  onScreen._dragging = false;
  pump();
  EXPECT_EQ(JoyStick::xmag, -1.0f);
}

TEST_F(GamepadInputTest, FaceButtonsAreTheSkillKeys) {
  plugIn();
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, Key::A}, {SDL_CONTROLLER_BUTTON_B, Key::S}, {SDL_CONTROLLER_BUTTON_X, Key::D}};
  for (const auto& c : cases) {
    press(c.button, true);
    world_.runFrame(kFrame);
    EXPECT_TRUE(world_.input().getKeyDown(c.key));
    press(c.button, false);
    world_.runFrame(kFrame);
    EXPECT_TRUE(world_.input().getKeyUp(c.key));
  }
  press(SDL_CONTROLLER_BUTTON_A, true);
  unplug();  // pulled out with the button down: the skill key is not left held
  world_.runFrame(kFrame);
  world_.runFrame(kFrame);
  EXPECT_FALSE(world_.input().getKey(Key::A));
}

// So that the attract mode, say, knows someone is there, whatever the pad steers or presses.
TEST_F(GamepadInputTest, AnyTiltOrButtonIsInputInItsFrame) {
  plugIn();
  world_.runFrame(kFrame);
  EXPECT_FALSE(world_.input().otherInput());
  tilt(32767, 0);
  world_.runFrame(kFrame);
  EXPECT_TRUE(world_.input().otherInput());
  tilt(1000, 1000);  // resting in the dead zone
  world_.runFrame(kFrame);
  EXPECT_FALSE(world_.input().otherInput());

  world_.createObject("Knob").addComponent<JoyStick>()._dragging = true;
  tilt(-32768, 0);  // while a finger steers
  world_.runFrame(kFrame);
  EXPECT_TRUE(world_.input().otherInput());
  tilt(0, 0);
  for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    press(button, true);
    world_.runFrame(kFrame);
    EXPECT_TRUE(world_.input().otherInput()) << button;
    world_.runFrame(kFrame);
    EXPECT_FALSE(world_.input().otherInput()) << button;
    press(button, false);
  }
}

// B is the speed skill in play, and backs out of a panel that is up (as Escape does), down to its release.
TEST_F(GamepadInputTest, BBacksOutOfAPanelThatIsUpInsteadOfSpendingTheSkill) {
  plugIn();
  SceneObject& canvas = world_.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& panel = world_.createObject("Panel", &canvas.transform());
  panel.addComponent<ScreenRect>();
  SceneObject& close = world_.createObject("Close", &panel.transform());
  close.addComponent<ScreenRect>();
  panel.addComponent<ModalPanel>().closeButton = close.addComponent<Button>();
  world_.runFrame(kFrame);
  press(SDL_CONTROLLER_BUTTON_B, true);
  world_.runFrame(kFrame);
  EXPECT_TRUE(world_.input().getKeyDown(Key::Escape));
  EXPECT_FALSE(world_.input().getKey(Key::S));
  panel.setActive(false);  // closed while B is held: the release is still Escape's
  press(SDL_CONTROLLER_BUTTON_B, false);
  world_.runFrame(kFrame);
  EXPECT_TRUE(world_.input().getKeyUp(Key::Escape));
  press(SDL_CONTROLLER_BUTTON_B, true);
  world_.runFrame(kFrame);
  EXPECT_TRUE(world_.input().getKeyDown(Key::S));
  EXPECT_FALSE(world_.input().getKey(Key::Escape));
}

TEST_F(GamepadInputTest, UnpluggingThePadLetsGoOfTheAxesAndAnotherPadTakesTheVibration) {
  plugIn();
  SDL_Joystick* first = joystick_;
  SDL_GameController* firstPad = gamepads_->rumblePad();
  joystick_ = nullptr;
  plugIn();
  SDL_Joystick* second = joystick_;
  EXPECT_EQ(gamepads_->rumblePad(), firstPad);  // the first one plugged in shakes
  joystick_ = first;
  tilt(0, -32768);
  EXPECT_EQ(JoyStick::zmag, 1.0f);
  unplug();
  EXPECT_EQ(JoyStick::zmag, 0.0f);
  EXPECT_NE(gamepads_->rumblePad(), nullptr);
  EXPECT_NE(gamepads_->rumblePad(), firstPad);
  joystick_ = second;
  unplug();
  EXPECT_EQ(gamepads_->rumblePad(), nullptr);
  pump();  // no pad: nothing to read, nothing breaks
}

TEST_F(GamepadInputTest, UnpluggingTheSteeringPadInALevelPausesIt) {
  StateReport report;
  world_.dataFolder().setPath(freshFolder().string());
  Game::install(world_, report);
  world_.scenes().loadSceneNow(0);
  world_.runFrame(kFrame);
  SceneController::_instance.required("the scene controller").SceneChange(1);
  GameManager& game = GameManager::_instance.required("the game manager");
  FrameStepper(world_).framesUntil([&] { return game.gameState == GameState::InGame; }, 120);
  ASSERT_EQ(game.gameState, GameState::InGame);
  plugIn();
  unplug();  // never steered: just gone
  EXPECT_EQ(game.gameState, GameState::InGame);
  plugIn();
  tilt(20000, 0);
  tilt(0, 0);  // it steered, then rested
  unplug();
  EXPECT_EQ(game.gameState, GameState::Pause);
  EXPECT_EQ(world_.time().timeScale(), 0.0f);
}

// The real game, from its start scene into the endless level.
class PauseRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::clearCapture();
    world_.dataFolder().setPath(freshFolder().string());
    Game::install(world_, report_);
    world_.scenes().loadSceneNow(0);
    world_.runFrame(kFrame);
  }
  GameState state() const { return GameManager::_instance.required("the game manager").gameState; }
  void enterLevel() {
    SceneController::_instance.required("the scene controller").SceneChange(1);
    FrameStepper(world_).framesUntil([&] { return state() == GameState::InGame; }, 120);
    ASSERT_EQ(state(), GameState::InGame);
  }

  World world_;
  StateReport report_;
};

TEST_F(PauseRequestTest, FocusLossPausesOnlyALevelInPlayAndStartToggles) {
  EXPECT_FALSE(PauseRequest::pauseIfPlaying());
  EXPECT_FALSE(PauseRequest::toggle());
  EXPECT_EQ(state(), GameState::MainMenu);
  enterLevel();
  EXPECT_TRUE(PauseRequest::pauseIfPlaying());
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_EQ(world_.time().timeScale(), 0.0f);
  EXPECT_FALSE(PauseRequest::pauseIfPlaying());  // a second focus loss does not resume
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_TRUE(PauseRequest::toggle());
  EXPECT_EQ(state(), GameState::InGame);
  EXPECT_EQ(world_.time().timeScale(), 1.0f);
}

}  // namespace
