/*
 * Checks the life of a tween from its start through world.tweens() to its end by completion,
 * cancelling or the loss of its object. The returned TweenHandle is set up by chained calls, then
 * frames are stepped with runFrame() or a FrameStepper, and callbacks note what happened in
 * captured locals. Tests that compare floats exactly use frame lengths such as 1/64 s, whose sums
 * carry no rounding. Tests that look at messages clear the captured log first and count on ids
 * starting at 1 in a new World.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FrameStepper.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Degrees between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
  // matters because a rounding just above it would make acos return NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

// ---------------------------------------------------------------------------------------------
// Every kind of tween, with every ease, lands exactly on its end value.

class TweenEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(TweenEnds, EveryKindLandsExactlyOnItsEndValue) {
  const Ease ease = GetParam();
  const bool backToStart = ease == Ease::Shake;  // the shake curve returns to where it began
  World world;
  TweenManager& tweens = world.tweens();
  // The three world moves share one object on purpose: each has to write its own axis and leave
  // the other two alone. The other kinds get their own objects, so no tween overwrites the result
  // of another.
  auto& worldMover = world.createObject("worldMover");
  auto& localMover = world.createObject("localMover");
  auto& pointMover = world.createObject("pointMover");
  auto& scaler = world.createObject("scaler");
  auto& turner = world.createObject("turner");
  worldMover.transform().setPosition({0.3f, -2.1f, 4.7f});
  localMover.transform().setLocalPosition({1.1f, 0.9f, -0.4f});
  pointMover.transform().setLocalPosition({-3.0f, 0.2f, 0.6f});
  scaler.transform().setLocalScale({0.3f, 0.3f, 0.3f});
  turner.transform().setLocalEulerAngles({10.0f, 20.0f, 30.0f});
  // Read back from the transform instead of being rebuilt from the angles, so the expected turn
  // starts at the same rotation as the tween.
  const glm::quat rest = turner.transform().localRotation();

  // Awkward targets and frame times, so that a plain interpolation would miss by a rounding.
  std::vector<TweenHandle> handles = {tweens.moveX(worldMover, 0.7f, 0.55f),
                                      tweens.moveY(worldMover, 1.3f, 0.35f),
                                      tweens.moveZ(worldMover, -0.9f, 0.45f),
                                      tweens.moveLocalX(localMover, 2.2f, 0.4f),
                                      tweens.moveLocalY(localMover, -1.7f, 0.3f),
                                      tweens.moveLocalZ(localMover, 0.1f, 0.5f),
                                      tweens.moveLocal(pointMover, {0.1f, 0.2f, 0.3f}, 0.6f),
                                      tweens.scale(scaler, {1.2f, 1.2f, 1.2f}, 0.4f),
                                      tweens.rotateAroundLocal(turner, {0.3f, 0.5f, 0.8f}, 33.3f, 0.5f)};
  float number = 0.0f;
  glm::vec3 vector{0.0f};
  handles.push_back(tweens.value(0.1f, 0.7f, 0.65f, [&](float v) { number = v; }));
  handles.push_back(
      tweens.value({0.1f, 0.2f, 0.3f}, {0.7f, 1.9f, -0.3f}, 0.25f, [&](const glm::vec3& v) { vector = v; }));
  // Set after creation but before the first frame, so the chosen curve applies to the whole run.
  for (auto& h : handles) h.setEase(ease);

  // 50 frames of 1/70 s are about 0.71 s, just past the longest duration of 0.65 s.
  FrameStepper(world).frames(50, 1.0f / 70.0f);

  for (const auto& h : handles) EXPECT_FALSE(h.isRunning());
  const auto pick = [&](auto start, auto target) { return backToStart ? start : target; };
  // Positions, scales and values must match to the last bit, unlike the rotation below, which is
  // compared by angle because its expected value is itself computed.
  EXPECT_EQ(worldMover.transform().position(), pick(glm::vec3(0.3f, -2.1f, 4.7f), glm::vec3(0.7f, 1.3f, -0.9f)));
  EXPECT_EQ(localMover.transform().localPosition(), pick(glm::vec3(1.1f, 0.9f, -0.4f), glm::vec3(2.2f, -1.7f, 0.1f)));
  EXPECT_EQ(pointMover.transform().localPosition(), pick(glm::vec3(-3.0f, 0.2f, 0.6f), glm::vec3(0.1f, 0.2f, 0.3f)));
  EXPECT_EQ(scaler.transform().localScale(), pick(glm::vec3(0.3f), glm::vec3(1.2f)));
  EXPECT_EQ(number, pick(0.1f, 0.7f));
  EXPECT_EQ(vector, pick(glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(0.7f, 1.9f, -0.3f)));
  // With rest on the left, the turn is about an axis in the object's local space. angleAxis()
  // needs a unit axis, so the uneven one given to the tween is normalized here.
  const glm::quat turned = rest * glm::angleAxis(glm::radians(33.3f), glm::normalize(glm::vec3(0.3f, 0.5f, 0.8f)));
  EXPECT_LT(angleBetween(turner.transform().localRotation(), pick(rest, turned)), 0.01f);
}

std::string easeName(const ::testing::TestParamInfo<Ease>& info) {
  // Indexed by the numeric value of the ease, so the names must stay in the order of the enum, and
  // a new ease needs its name at the matching position.
  const char* names[] = {"Linear", "InOutSine", "OutQuad", "OutElastic", "OutQuint", "InOutQuint", "OutExpo", "Shake"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenEnds,
                         ::testing::Values(Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::OutElastic,
                                           Ease::OutQuint, Ease::InOutQuint, Ease::OutExpo, Ease::Shake),
                         easeName);

TEST(Tween, ValuesFollowTheEaseOnTheWay) {
  World world;
  std::vector<float> seen;
  // At t = 0.25 the eased share is 1 − 0.75² = 0.4375, so the first value is 2 + 0.875 = 2.875.
  // Nothing is reported for the start value itself: four frames give four calls.
  world.tweens().value(2.0f, 4.0f, 1.0f, [&](float v) { seen.push_back(v); }).setEase(Ease::OutQuad);
  FrameStepper(world).frames(4, 0.25f);
  EXPECT_THAT(seen, ElementsAre(2.875f, 3.5f, 3.875f, 4.0f));  // 2 + 2 · (1 − (1 − t)²)
}

TEST(Tween, WorldMovesFollowTheWorldAxesUnderATurnedParent) {
  World world;
  auto& parent = world.createObject("parent");
  parent.transform().setPosition({1.0f, 2.0f, 3.0f});
  // The roll makes the child's local X point along world Y. A world Y move therefore has to change
  // local X; writing local Y instead would shift the child along world X.
  parent.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  auto& child = world.createObject("child", &parent.transform());
  child.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  const glm::vec3 before = child.transform().position();
  world.tweens().moveY(child, 5.0f, 0.2f);
  world.tweens().moveLocalZ(child, 2.0f, 0.2f);
  FrameStepper(world).frames(20);
  EXPECT_NEAR(child.transform().position().x, before.x, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-5f);
  EXPECT_EQ(child.transform().localPosition().z, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Callbacks and chains.

TEST(Tween, CompletionComesOnceAfterTheLastUpdate) {
  World world;
  auto& owner = world.createObject("board");
  std::vector<std::string> calls;
  world.tweens()
      .value(owner, 0.0f, 10.0f, 0.5f, [&](float v) { calls.push_back(fmt::format("{}", v)); })
      .setOnComplete([&] { calls.push_back("done"); })
      .setEase(Ease::OutElastic);
  FrameStepper(world).frames(60);
  ASSERT_GE(calls.size(), 3u);
  // The format prints the shortest text that reads back as the same float, so "10" proves the last
  // value is exactly 10, even after the elastic curve swung past it.
  EXPECT_EQ(calls[calls.size() - 2], "10");
  EXPECT_EQ(calls.back(), "done");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "done"), 1);
  EXPECT_FALSE(world.tweens().isTweening(owner));
}

TEST(Tween, ChainedFromCompletionsEachLinkRunsAfterThePreviousOneWithTargetsReadAtItsStart) {
  World world;
  TweenManager& tweens = world.tweens();
  auto& board = world.createObject("board");
  board.transform().setLocalScale(glm::vec3(0.2f));
  int kills = 3;
  int money = 5;
  std::vector<std::string> log;
  // -1 stands for "never updated", since a running counter reports values from 0 upwards.
  float killShown = -1.0f;
  float moneyShown = -1.0f;
  auto note = [&](const char* what) { log.push_back(fmt::format("{} {:.2f}", what, world.time().gameTime())); };

  // Each completion starts the next tween, so a link reads its target only when the one before it
  // is done: kills at 0.5 s, money at 0.75 s. The lambdas capture by reference, which is what lets
  // a later change of money count.
  tweens.scale(board, glm::vec3(1.0f), 0.5f).setEase(Ease::InOutSine).setOnComplete([&] {
    note("scaled");
    tweens.value(board, 0.0f, static_cast<float>(kills), 0.25f, [&](float v) { killShown = v; })
        .setEase(Ease::InOutSine)
        .setOnComplete([&] {
          note("kills");
          tweens.value(board, 0.0f, static_cast<float>(money), 0.25f, [&](float v) { moneyShown = v; })
              .setEase(Ease::InOutSine)
              .setOnComplete([&] { note("money"); });
        });
  });

  // Frames of 1/64 s add up without rounding: 32 frames end the scale at 0.50, 48 the kill count
  // at 0.75 and 64 the money at 1.00.
  FrameStepper(world).frames(40, 0.015625f);  // 0.625 s: the board has grown, the kill count is running
  EXPECT_EQ(board.transform().localScale(), glm::vec3(1.0f));
  EXPECT_GT(killShown, 0.0f);
  EXPECT_EQ(moneyShown, -1.0f);  // not started before the kill count ends
  money = 9;                     // picked up while the counters run: it counts
  FrameStepper(world).frames(40, 0.015625f);
  EXPECT_THAT(log, ElementsAre("scaled 0.50", "kills 0.75", "money 1.00"));  // the durations add up
  EXPECT_EQ(killShown, 3.0f);
  EXPECT_EQ(moneyShown, 9.0f);
  EXPECT_FALSE(tweens.isTweening(board));
}

TEST(Tween, ATweenStartedByACallbackTakesItsFirstStepInTheNextFrame) {
  World world;
  TweenManager& tweens = world.tweens();
  std::vector<std::string> calls;
  int frame = 0;
  // The duration of 0.01 s is shorter than one frame, so this tween completes in frame 1 and its
  // callback adds the others while that frame's tweens are still being handled.
  tweens.value(0.0f, 1.0f, 0.01f, [](float) {}).setOnComplete([&] {
    // Enough new tweens to move any container they were kept in.
    for (int i = 0; i < 100; ++i) {
      // i is copied because the loop variable is gone when the callback runs; frame is a
      // reference, so the callback sees the number of the frame it runs in.
      tweens.value(0.0f, 1.0f, 1.0f, [&calls, &frame, i](float) {
        if (i == 0) calls.push_back(fmt::format("new in frame {}", frame));
      });
    }
  });
  // Uses the outer variable as its counter so the callbacks can read it. A first step taken too
  // early would put "new in frame 1" at the front of the list.
  for (frame = 1; frame <= 2; ++frame) world.runFrame(kFrame);
  EXPECT_THAT(calls, ElementsAre("new in frame 2"));
}

TEST(Tween, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  World world;
  Log::clearCapture();
  bool completed = false;
  // Throws on each update, so the completion shows that a failed callback neither ends the tween
  // nor stops its clock.
  world.tweens().value(0.0f, 1.0f, 0.1f, [](float) { throw std::runtime_error("bad text"); }).setOnComplete([&] {
    completed = true;
  });
  FrameStepper(world).frames(10);
  EXPECT_TRUE(completed);
  EXPECT_GT(Log::count("tween 1: update callback failed: bad text"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Cancelling.

struct CancelCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything; what they act
  // on arrives through the parameters.
  void (*cancel)(World&, SceneObject& owner, TweenHandle& handle);
};

class TweenCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(TweenCancel, StopsUpdatesAndCompletionButLeavesOtherTweensRunning) {
  World world;
  auto& owner = world.createObject("owner");
  auto& other = world.createObject("other");
  int updates = 0;
  bool completed = false;
  // The fixed id 42 lets the cases that cancel by id find this tween without asking the handle.
  TweenHandle handle = world.tweens()
                           .value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; })
                           .setOnComplete([&] { completed = true; })
                           .setId(42);
  bool otherCompleted = false;
  world.tweens().moveX(other, 3.0f, 1.0f).setOnComplete([&] { otherCompleted = true; });

  FrameStepper(world).frames(10);
  GetParam().cancel(world, owner, handle);
  // Read after the cancel, because one case runs a frame of its own while cancelling.
  const int updatesBefore = updates;
  FrameStepper(world).frames(120);

  EXPECT_EQ(updates, updatesBefore);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(handle.isRunning());
  // A handle whose tween has ended reports id 0, even though 42 was set on it.
  EXPECT_EQ(handle.id(), 0);
  EXPECT_FALSE(world.tweens().isTweening(owner));
  EXPECT_TRUE(otherCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenCancel,
    ::testing::Values(CancelCase{"ById", [](World& w, SceneObject&, TweenHandle&) { w.tweens().cancel(42); }},
                      CancelCase{"ByObject", [](World& w, SceneObject& o, TweenHandle&) { w.tweens().cancelAll(o); }},
                      CancelCase{"ByHandle", [](World&, SceneObject&, TweenHandle& h) { h.cancel(); }},
                      CancelCase{"FromItsOwnUpdateCallback",
                                 [](World& w, SceneObject&, TweenHandle& h) {
                                   // Replaces the counting callback with one that cancels its own
                                   // tween, then runs a frame so that the cancel happens in the
                                   // middle of the update.
                                   h.setOnUpdate([&w](float) { w.tweens().cancel(42); });
                                   w.runFrame(kFrame);
                                 }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Tween, CancellingInTheLastUpdateCallbackPreventsTheCompletion) {
  World world;
  bool completed = false;
  // Declared before the tween so the callback can refer to it. The assignment is finished before
  // the first frame, and no update comes earlier than that.
  TweenHandle handle;
  handle = world.tweens()
               .value(0.0f, 1.0f, 0.05f,
                      [&](float v) {
                        // The exact comparison works because the last update passes the end value
                        // itself. The tween's time is already up at this point, so only the cancel
                        // stands between it and the completion.
                        if (v == 1.0f) handle.cancel();
                      })
               .setOnComplete([&] { completed = true; });
  FrameStepper(world).frames(10);
  EXPECT_FALSE(completed);
}

TEST(Tween, ACallbackMayCancelATweenThatWouldRunLaterInTheSameFrame) {
  World world;
  TweenManager& tweens = world.tweens();
  int laterUpdates = 0;
  TweenHandle later;
  // Tweens update in the order they were started, so this one cancels the second before its first
  // step. The handle is captured by reference because it is filled in on the next line.
  tweens.value(0.0f, 1.0f, 1.0f, [&](float) { later.cancel(); });
  later = tweens.value(0.0f, 1.0f, 1.0f, [&](float) { ++laterUpdates; });
  FrameStepper(world).frames(5);
  EXPECT_EQ(laterUpdates, 0);
}

TEST(Tween, EachTweenGetsItsOwnIdUnlessOneIsChosen) {
  World world;
  auto& o = world.createObject("o");
  // The handle is dropped right after its id is read. That does not end the tween: the Y move
  // still reaches its target with no handle left.
  const int a = world.tweens().moveX(o, 1.0f, 1.0f).id();
  const int b = world.tweens().moveY(o, 1.0f, 1.0f).id();
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, b);
  // No frame has run yet, so X stays at exactly 0 while Y goes on to 1.
  world.tweens().cancel(a);
  FrameStepper(world).frames(70);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Game time.

// Frames of 1/64 s until a one-second tween completes; -1 if not within the limit.
int framesForOneSecondTween(float timeScale, int limit) {
  World world;
  world.time().setTimeScale(timeScale);
  bool done = false;
  world.tweens().value(0.0f, 1.0f, 1.0f, [](float) {}).setOnComplete([&] { done = true; });
  for (int frame = 1; frame <= limit; ++frame) {
    world.runFrame(1.0f / 64.0f);
    if (done) return frame;
  }
  return -1;
}

TEST(Tween, RunsOnScaledGameTime) {
  // At half speed a frame adds only 1/128 s of game time, so the count doubles; at scale 0 no time
  // passes and the limit ends the wait with -1.
  EXPECT_EQ(framesForOneSecondTween(1.0f, 1000), 64);
  EXPECT_EQ(framesForOneSecondTween(0.5f, 1000), 128);
  EXPECT_EQ(framesForOneSecondTween(0.0f, 1000), -1);
}

TEST(Tween, APauseHoldsTheValueAndTheTweenResumesAfterIt) {
  World world;
  auto& o = world.createObject("o");
  world.tweens().moveX(o, 1.0f, 0.5f);
  // 16 frames of 1/64 s are 0.25 s, half of the duration. The default ease is linear, so X is
  // exactly 0.5.
  FrameStepper(world).frames(16, 1.0f / 64.0f);
  EXPECT_EQ(o.transform().position().x, 0.5f);
  // Frames go on but game time stands still. The tween still counts as running, and later needs
  // just the remaining 16 frames.
  world.time().setTimeScale(0.0f);
  FrameStepper(world).frames(100);
  EXPECT_EQ(o.transform().position().x, 0.5f);
  EXPECT_TRUE(world.tweens().isTweening(o));
  world.time().setTimeScale(1.0f);
  FrameStepper(world).frames(16, 1.0f / 64.0f);
  EXPECT_EQ(o.transform().position().x, 1.0f);
}

TEST(Tween, ADelayWaitsAndTheStartValueIsTakenWhenItEnds) {
  World world;
  auto& o = world.createObject("o");
  std::vector<float> seen;
  world.tweens().moveX(o, 2.0f, 0.5f).setDelay(0.25f).setOnUpdate([&](float x) { seen.push_back(x); });
  // Two frames use up the delay of 0.25 s exactly; the frame in which it ends reports no value
  // yet.
  FrameStepper(world).frames(2, 0.125f);
  EXPECT_TRUE(seen.empty());
  o.transform().setPosition({1.0f, 0.0f, 0.0f});  // moved by something else during the wait
  FrameStepper(world).frames(4, 0.125f);
  // From 1 to 2 in four frames is 0.25 per frame. A start value taken at creation would give 0.5,
  // 1.0, 1.5 and 2.0 instead.
  EXPECT_THAT(seen, ElementsAre(1.25f, 1.5f, 1.75f, 2.0f));
}

// ---------------------------------------------------------------------------------------------
// Loops.

TEST(Tween, LoopClampRunsEachCycleAgainFromTheStartValue) {
  World world;
  auto& o = world.createObject("o");
  std::vector<float> seen;
  int completions = 0;
  world.tweens()
      .moveX(o, 1.0f, 0.5f)
      .setLoopClamp(3)
      .setOnUpdate([&](float x) { seen.push_back(x); })
      .setOnComplete([&] { ++completions; });
  // Three cycles of 0.5 s fill six frames of 0.25 s; the remaining four must stay silent. A cycle
  // reports its end value 1.0 before the next one begins, and the jump back to 0 is not reported.
  FrameStepper(world).frames(10, 0.25f);
  EXPECT_THAT(seen, ElementsAre(0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o.transform().position().x, 1.0f);
}

TEST(Tween, LoopingForeverNeverCompletes) {
  World world;
  auto& o = world.createObject("o");
  bool completed = false;
  TweenHandle h =
      world.tweens().scale(o, glm::vec3(2.0f), 0.1f).setLoopClamp().setOnComplete([&] { completed = true; });
  FrameStepper(world).frames(1000);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(h.isRunning());
  EXPECT_TRUE(world.tweens().isTweening(o));
}

// ---------------------------------------------------------------------------------------------
// Objects that go away.

TEST(Tween, ATweenOfADestroyedObjectEndsSilently) {
  World world;
  auto& mover = world.createObject("mover");
  auto& owner = world.createObject("owner");
  int updates = 0;
  bool completed = false;
  TweenHandle move = world.tweens().moveY(mover, 1.0f, 1.0f).setOnUpdate([&](float) { ++updates; }).setOnComplete([&] {
    completed = true;
  });
  // Changes nothing on the object: the owner passed to value() is what ties this tween to its
  // life. The move above is tied through the object it moves.
  TweenHandle count =
      world.tweens().value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).setOnComplete([&] { completed = true; });
  FrameStepper(world).frames(5);
  world.destroy(mover);
  world.destroy(owner);
  world.runFrame(kFrame);  // both still there for the rest of this frame
  // Taken after the frame in which the objects go away, since updates may still arrive during it.
  const int updatesBefore = updates;
  EXPECT_FALSE(move.isRunning());
  EXPECT_FALSE(count.isRunning());
  // From here on a message about a missing object would show up in the capture and fail the test.
  Log::clearCapture();
  FrameStepper(world).frames(100);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(Log::captured().empty());
}

// ---------------------------------------------------------------------------------------------
// The camera shake: a turn that loops forever while another tween changes its amount.

TEST(Tween, AShakeTurnFollowsItsAmountWhileItRuns) {
  World world;
  auto& camera = world.createObject("camera");
  camera.transform().setLocalEulerAngles({45.0f, 0.0f, 0.0f});
  const glm::quat rest = camera.transform().localRotation();
  TweenHandle shake =
      world.tweens().rotateAroundLocal(camera, {1.0f, 0.0f, 0.0f}, 10.0f, 0.2f).setEase(Ease::Shake).setLoopClamp();

  // Samples 1/120 s apart put the second frame at t = 1/12 of the 0.2 s cycle, on the first peak
  // of the curve. 48 frames cover two full cycles.
  auto largestSwing = [&](int frames) {
    float largest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      world.runFrame(1.0f / 120.0f);
      largest = std::max(largest, angleBetween(camera.transform().localRotation(), rest));
    }
    return largest;
  };
  EXPECT_NEAR(largestSwing(48), 10.0f * 0.916f, 0.5f);  // the first peak of the curve
  // A number changes the degrees and keeps the axis. The loop is not restarted, and the next 48
  // frames peak at about 1.8 degrees instead of 9.2.
  shake.setTarget(2.0f);
  EXPECT_NEAR(largestSwing(48), 2.0f * 0.916f, 0.2f);
  shake.setTarget(0.0f);
  EXPECT_LT(largestSwing(48), 1e-3f);
  EXPECT_TRUE(shake.isRunning());

  // As a vector: the axis scaled by the degrees.
  shake.setTarget(glm::vec3(0.0f, 6.0f, 0.0f));
  // A turn about the local up axis leaves this direction unchanged, so any drift from it means
  // that the shake still uses the old X axis.
  const glm::vec3 restUp = rest * glm::vec3(0.0f, 1.0f, 0.0f);
  float largestUpChange = 0.0f;
  float largest = 0.0f;
  for (int i = 0; i < 48; ++i) {
    world.runFrame(1.0f / 120.0f);
    const glm::quat now = camera.transform().localRotation();
    largestUpChange = std::max(largestUpChange, glm::length(now * glm::vec3(0.0f, 1.0f, 0.0f) - restUp));
    largest = std::max(largest, angleBetween(now, rest));
  }
  EXPECT_LT(largestUpChange, 1e-4f);  // a turn about its own up axis
  EXPECT_NEAR(largest, 6.0f * 0.916f, 0.3f);
}

TEST(Tween, ADecayingShakeFadesToRestAndKeepsRunning) {
  World world;
  auto& camera = world.createObject("camera");
  const glm::quat rest = camera.transform().localRotation();
  const glm::vec3 axis{0.2f, 0.9f, 0.4f};
  TweenHandle shake = world.tweens().rotateAroundLocal(camera, axis, 8.0f, 0.1f).setEase(Ease::Shake).setLoopClamp();
  // The copied handle still drives the same shake, so its amount can be changed from here. The
  // lambda is mutable because setTarget() is called on that copy. Both tweens belong to the
  // camera, which lets one cancelAll() reach them together.
  world.tweens()
      .value(camera, 8.0f, 0.0f, 0.5f, [shake, axis](float amount) mutable { shake.setTarget(axis * amount); })
      .setEase(Ease::OutQuad);
  world.runFrame(1.0f / 120.0f);  // at the first peak of the shake
  // The peak is about 8 · 11/12 = 7.3 degrees, with the fade barely begun, so 5 leaves ample room.
  EXPECT_GT(angleBetween(camera.transform().localRotation(), rest), 5.0f);
  // 60 frames are 0.5 s, which with the frame before takes the fade past its end. The amount stays
  // at 0 from then on while the shake loops on without visible effect.
  FrameStepper(world).frames(60, 1.0f / 120.0f);
  EXPECT_LT(angleBetween(camera.transform().localRotation(), rest), 1e-3f);
  EXPECT_TRUE(shake.isRunning());
  world.tweens().cancelAll(camera);
  EXPECT_FALSE(shake.isRunning());
}

// ---------------------------------------------------------------------------------------------
// Handles and bad input.

TEST(Tween, AHandleOfAFinishedTweenIgnoresEveryChange) {
  World world;
  auto& o = world.createObject("o");
  TweenHandle h = world.tweens().moveX(o, 1.0f, 0.05f);
  FrameStepper(world).frames(5);
  EXPECT_FALSE(h.isRunning());
  Log::clearCapture();
  // The changes must do nothing at all: X stays at 1, no message is logged, and the completion
  // that would fail the test is never called.
  h.setTarget(5.0f).setEase(Ease::Shake).setLoopClamp().setOnComplete([] { FAIL(); }).cancel();
  FrameStepper(world).frames(5);
  EXPECT_EQ(o.transform().position().x, 1.0f);
  EXPECT_TRUE(Log::captured().empty());
  // A handle that never belonged to a tween can be asked in the same way.
  EXPECT_FALSE(TweenHandle().isRunning());
}

TEST(Tween, MistakesAreLoggedAndIgnored) {
  struct Mistake {
    const char* log;
    void (*make)(World&, SceneObject&);
  } mistakes[] = {
      {"tween 1: a number target is ignored by a tween of a vector",
       [](World& w, SceneObject& o) { w.tweens().scale(o, glm::vec3(2.0f), 0.1f).setTarget(3.0f); }},
      {"tween 1: a vector target is ignored by a tween of a number",
       [](World& w, SceneObject& o) { w.tweens().moveX(o, 2.0f, 0.1f).setTarget(glm::vec3(3.0f)); }},
      {"tween 1: an update callback taking a number is ignored by a tween of a vector",
       [](World& w, SceneObject& o) { w.tweens().move(o, glm::vec3(2.0f), 0.1f).setOnUpdate([](float) {}); }},
      {"tween 1: an update callback taking a vector is ignored by a tween of a number",
       [](World& w, SceneObject& o) { w.tweens().moveY(o, 2.0f, 0.1f).setOnUpdate([](const glm::vec3&) {}); }},
      {"tween 1: 0 cycles is ignored: give 1 or more, or -1 for forever",
       [](World& w, SceneObject& o) { w.tweens().moveZ(o, 2.0f, 0.1f).setLoopClamp(0); }},
      {"tween 1: a delay of -1 seconds is ignored",
       [](World& w, SceneObject& o) { w.tweens().moveZ(o, 2.0f, 0.1f).setDelay(-1.0f); }},
      {"tween 1: a duration of -3 seconds; it ends at once",
       [](World& w, SceneObject& o) { w.tweens().moveZ(o, 2.0f, -3.0f); }},
      {"tween 1: a turn about a zero axis turns about the local Z axis",
       [](World& w, SceneObject& o) { w.tweens().rotateAroundLocal(o, glm::vec3(0.0f), 2.0f, 0.1f); }},
  };
  for (const Mistake& m : mistakes) {
    // A new World per entry restarts the ids, which is why each expected text can say "tween 1".
    World world;
    auto& o = world.createObject("o");
    Log::clearCapture();
    m.make(world, o);
    EXPECT_TRUE(Log::contains(m.log)) << m.log;
    // A rejected setting leaves the earlier one in force: after 0 cycles the tween runs once, and
    // after a delay of -1 it starts without waiting.
    FrameStepper(world).frames(10);  // and the tween still runs to its end
    EXPECT_FALSE(world.tweens().isTweening(o)) << m.log;
  }
}

}  // namespace
