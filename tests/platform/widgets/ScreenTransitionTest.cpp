/*
 * Plays a numbered screen transition on a small scene and follows the overlay's alpha and active
 * state frame by frame. The fixture registers one overlay under number 6; the tests then call play
 * and advance the world with fixed frames, since the fade moves only with game time. Timings are
 * counted in frames, so the frame length and the two fade durations belong together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/ScreenTransition.h"

namespace {

constexpr float kFrame = 0.05f;

class ScreenTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clearCapture();
    SceneObject& layer = world.createObject("Transition");
    layer.addComponent<Canvas>();
    effect = &layer.addComponent<ScreenTransition>();
    SceneObject& fade = world.createObject("Fade", &layer.transform());
    fade.addComponent<ScreenRect>(glm::vec2(1080, 1920));
    image = &fade.addComponent<Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));
    overlay = fade;
    // The image's alpha at this point, 0.8, is the peak the fade rises to. The durations are 0.2 s
    // to close and 0.4 s to open, or 4 and 8 frames of 0.05 s.
    effect->addTransition(6, fade, {0.2f, 0.4f});
  }

  float alpha() const { return image->colour().a; }

  World world;
  ScreenTransition* effect = nullptr;
  Image* image = nullptr;
  Handle<SceneObject> overlay;
};

TEST_F(ScreenTransitionTest, FadesInToItsColourThenOutAndHides) {
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(image->raycastTarget());  // touches go through to the panels below

  effect->play(6);
  EXPECT_EQ(effect->playing(), 6);
  // play clears the alpha at once, before any frame has run.
  EXPECT_EQ(alpha(), 0.0f);
  float highest = 0.0f;
  for (int i = 0; i < 4; ++i) {  // 0.2 s of closing
    world.runFrame(kFrame);
    highest = std::max(highest, alpha());
  }
  EXPECT_FLOAT_EQ(highest, 0.8f);
  for (int i = 0; i < 9; ++i) world.runFrame(kFrame);  // 0.4 s of opening, and a frame
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(effect->playing(), -1);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(ScreenTransitionTest, HoldsWhileTimeStandsStillAndRestartsWhenPlayedAgain) {
  effect->play(6);
  world.runFrame(kFrame);
  world.time().setTimeScale(0.0f);
  const float held = alpha();
  // These 20 frames make 1 s, longer than the whole 0.6 s transition, so any progress would show.
  for (int i = 0; i < 20; ++i) world.runFrame(kFrame);
  EXPECT_EQ(alpha(), held);
  EXPECT_TRUE(overlay->activeSelf());

  world.time().setTimeScale(1.0f);
  effect->play(6);
  EXPECT_EQ(alpha(), 0.0f);
  // 14 frames are 0.7 s, enough for a full run from the start.
  for (int i = 0; i < 14; ++i) world.runFrame(kFrame);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(ScreenTransitionTest, AnUnknownNumberOrAGoneOverlayIsAWarningOnly) {
  effect->play(3);
  EXPECT_TRUE(Log::contains("Transition: no screen transition 3 to play"));
  EXPECT_EQ(effect->playing(), -1);

  world.destroy(*overlay);
  // Number 6 is still registered, but its overlay is gone by now, so play gives the same warning
  // as for a number never added.
  world.runFrame(kFrame);
  effect->play(6);
  EXPECT_TRUE(Log::contains("Transition: no screen transition 6 to play"));
}

}  // namespace
