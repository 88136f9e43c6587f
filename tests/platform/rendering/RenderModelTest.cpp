/*
 * Checks the state that drawing relies on, without drawing: material lists, whether an animation
 * plays, live particles, a shock ring's progress and the choice of main camera. Each test adds
 * components to objects of its own World, switches them on or off or runs frames, and reads them
 * back. Game time is frame time multiplied by the world's time scale, which the particle and ring
 * tests change to prove that they follow it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrameStepper.h"
#include "platform/core/World.h"
#include "platform/rendering/Animation.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/ShockRing.h"

namespace {

const Material kNormal{"normal", {0.2f, 0.6f, 1.0f, 1.0f}};
const Material kHit{"hit", {1.0f, 1.0f, 1.0f, 1.0f}};
const Material kTrim{"trim", {0.1f, 0.1f, 0.1f, 1.0f}};

TEST(MeshRenderer, KeepsMaterialOrderThroughAHitFlash) {
  World world;
  auto& renderer = world.createObject("monster").addComponent<MeshRenderer>(std::vector{kNormal, kHit, kTrim});
  // Has to be a copy: setMaterial overwrites the first slot, and this is the look to put back.
  const Material remembered = renderer.material();
  renderer.setMaterial(renderer.materials()[1]);  // the hit look replaces the normal look only
  EXPECT_THAT(renderer.materials(), ::testing::ElementsAre(kHit, kHit, kTrim));
  renderer.setMaterial(remembered);
  EXPECT_THAT(renderer.materials(), ::testing::ElementsAre(kNormal, kHit, kTrim));
}

TEST(MeshRenderer, EmptyListNamesTheObjectAndTakesAFirstMaterial) {
  World world;
  auto& renderer = world.createObject("rock").addComponent<MeshRenderer>();
  // Caught by hand because the message matters too: it must name the object that lacks a material.
  try {
    (void)renderer.material();
    ADD_FAILURE() << "no material to read";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("'rock'"));
  }
  // On an empty list setMaterial adds the first slot, where material() throws.
  renderer.setMaterial(kTrim);
  EXPECT_THAT(renderer.materials(), ::testing::ElementsAre(kTrim));
}

TEST(Animation, PlaysOnlyOnceAnActivationZoneEnablesIt) {
  World world;
  auto& animation = world.createObject("monster").addComponent<Animation>();
  animation.clip = "swoop";
  animation.setEnabled(false);
  world.runFrame(0.1f);
  EXPECT_FALSE(animation.isPlaying());
  // No frame runs before the check, so isPlaying must follow the switch at once.
  animation.setEnabled(true);
  EXPECT_TRUE(animation.isPlaying());
  animation.setEnabled(false);
  EXPECT_FALSE(animation.isPlaying());

  auto& manual = world.createObject("door").addComponent<Animation>();
  manual.playAutomatically = false;
  manual.clip = "open";
  EXPECT_FALSE(manual.isPlaying());
  EXPECT_TRUE(manual.play());
  manual.stop();
  EXPECT_FALSE(manual.isPlaying());
  manual.clip.clear();
  EXPECT_FALSE(manual.play()) << "nothing to play";
}

// A particle system, played in frames of kTick seconds.
class Particles : public ::testing::Test, public FrameStepper {
 protected:
  static constexpr float kTick = 0.1f;

  // Bases are built before members, so world doesn't exist yet here: FrameStepper's constructor
  // may keep the reference but must not use the world.
  Particles() : FrameStepper(world) {}

  World world;
  ParticleSystem& jet = world.createObject("jet").addComponent<ParticleSystem>();
};

TEST_F(Particles, EmitAtTheirRatePerSecondOfGameTime) {
  // Far longer than the 2 seconds played, so nothing expires and the live count equals the number
  // emitted.
  jet.startLifetime = 100.0f;
  struct Case {
    float rate;
    float timeScale;
    std::size_t emitted;
  };
  // Expected is rate x time scale x 2 seconds, such as 10 x 0.5 x 2 = 10. The check allows one
  // particle either way, as 3 a second is only 0.3 a frame.
  for (const Case c :
       {Case{10.0f, 1.0f, 20}, Case{3.0f, 1.0f, 6}, Case{0.0f, 1.0f, 0}, Case{10.0f, 0.5f, 10}, Case{10.0f, 0.0f, 0}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", time scale " << c.timeScale);
    jet.sceneObject().setActive(false);  // clears
    jet.sceneObject().setActive(true);
    jet.emissionRate = c.rate;
    world.time().setTimeScale(c.timeScale);
    seconds(2.0f, kTick);
    EXPECT_NEAR(static_cast<double>(jet.particles().size()), static_cast<double>(c.emitted), 1.0);
  }
}

TEST_F(Particles, NewParticlesTakeTheStartColourAndOldOnesExpire) {
  // After 0.6 seconds the earliest particles have expired, but one born near 0.3 is only about 0.3
  // old. So the front still has the first colour and the back the second.
  jet.startLifetime = 0.45f;
  jet.emissionRate = 10.0f;
  jet.startColor = {0.5f, 1.4f, -0.2f, 1.0f};  // kept as set; clamping is for drawing
  seconds(0.3f, kTick);
  jet.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
  seconds(0.3f, kTick);
  ASSERT_FALSE(jet.particles().empty());
  EXPECT_EQ(jet.particles().front().color, glm::vec4(0.5f, 1.4f, -0.2f, 1.0f));
  EXPECT_EQ(jet.particles().back().color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

  jet.stop();
  EXPECT_FALSE(jet.isPlaying());
  seconds(0.5f, kTick);
  EXPECT_TRUE(jet.particles().empty()) << "stopped: nothing new, the rest lived out its lifetime";
  // emit works on a stopped system and adds its particles without a frame.
  jet.emit(4);
  EXPECT_EQ(jet.particles().size(), 4u);
}

// A ring runs in game time from each time it goes live, spreading fast and then slower.
TEST(ShockRing, SpreadsOverItsSecondsOfGameTimeEachTimeItGoesLive) {
  World world;
  SceneObject& blast = world.createObject("Blast");
  // Switched off before the ring is added, so that adding it doesn't start it; an idle ring reads
  // as finished, 1.
  blast.setActive(false);
  ShockRing& ring = blast.addComponent<ShockRing>();
  ring.radius = 4.0f;
  ring.seconds = 0.5f;
  EXPECT_EQ(ring.progress(), 1.0f) << "nothing shows before the blast";
  blast.setActive(true);
  EXPECT_EQ(ring.progress(), 0.0f);
  EXPECT_EQ(ring.radiusNow(), 0.0f);
  world.time().setTimeScale(0.5f);
  // 0.25 x 0.5 = 0.125 seconds of game time, a quarter of the ring's 0.5. An even spread would
  // give radius 1 here, so it must be beyond that.
  FrameStepper(world).frames(1, 0.25f);  // an eighth of a second of game time
  EXPECT_FLOAT_EQ(ring.progress(), 0.25f);
  EXPECT_GT(ring.radiusNow(), 0.25f * ring.radius) << "fast at first";
  // Game time reaches 0.625 seconds, past the end, so progress must stop at 1 and the radius at 4.
  FrameStepper(world).frames(4, 0.25f);
  EXPECT_EQ(ring.progress(), 1.0f);
  EXPECT_FLOAT_EQ(ring.radiusNow(), 4.0f);
  blast.setActive(false);
  blast.setActive(true);
  EXPECT_EQ(ring.progress(), 0.0f) << "switched on again, it runs again";
}

TEST(Camera, MainIsTheLiveTaggedCamera) {
  World world;
  EXPECT_EQ(Camera::main(world), nullptr);
  // An untagged camera serves as main as long as no enabled one has the tag, and does so again
  // once the tagged one is disabled.
  auto& other = world.createObject("minimap").addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &other);
  SceneObject& tagged = world.createObject("Main Camera");
  tagged.setTag("MainCamera");
  auto& mainCamera = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &mainCamera);
  mainCamera.setEnabled(false);
  EXPECT_EQ(Camera::main(world), &other);

  // Half the height is distance x tan(half the angle): tan 45° = 1, so 15 gives 15. In
  // orthographic mode distance no longer matters.
  mainCamera.fieldOfView = 90.0f;
  EXPECT_FLOAT_EQ(mainCamera.viewHalfHeight(15.0f), 15.0f);
  mainCamera.orthographic = true;
  EXPECT_FLOAT_EQ(mainCamera.viewHalfHeight(15.0f), mainCamera.orthographicSize);
}

}  // namespace
