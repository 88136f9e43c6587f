/*
 * Feeds finger, key, text, click and hover events to a world's Input and checks what game code
 * reads back. Events fed between frames stay pending until runFrame takes them in, and the state
 * it makes is what the getters show until the next frame. A frame shows one phase per finger and
 * can't show a key's press and release together, so what doesn't fit waits for a later frame; that
 * is why many tests run frames after their last event. The fixture builds a fresh World for each
 * of its tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  World world;
  // Must stay below world: members are initialised in the order of declaration, and this reference
  // comes from it.
  Input& input = world.input();

  // The one touch of this frame, which the test expects to exist.
  const Touch& only() {
    // A failed EXPECT doesn't stop the test: with no touch, touch(0) on the next line throws
    // std::out_of_range, and with several the first is returned.
    EXPECT_EQ(input.touchCount(), 1);
    return input.touch(0);
  }
};

TEST_F(InputTest, FingerGoesThroughBeganStationaryMovedEndedThenGone) {
  input.fingerDown(3, 100, 200);
  world.runFrame(kFrame);
  EXPECT_EQ(only().fingerId, 3);
  EXPECT_EQ(only().phase, TouchPhase::Began);
  EXPECT_EQ(only().position, glm::vec2(100, 200));
  EXPECT_EQ(only().deltaPosition, glm::vec2(0, 0));

  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Stationary);

  // Both moves merge into one Moved touch. The last position wins, and the delta runs from the
  // position of the previous frame, not from the first move: (130, 180) - (100, 200) = (30, -20).
  input.fingerMove(3, 110, 190);
  input.fingerMove(3, 130, 180);
  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Moved);
  EXPECT_EQ(only().position, glm::vec2(130, 180));
  EXPECT_EQ(only().deltaPosition, glm::vec2(30, -20));

  // The lift has a position of its own, 10 further right than the last move, and the Ended touch
  // must show that one.
  input.fingerUp(3, 140, 180);
  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Ended);
  EXPECT_EQ(only().position, glm::vec2(140, 180));

  world.runFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TapBetweenTwoFramesIsBeganThenEnded) {
  // The up waits one frame, together with its position, so the first frame still shows where the
  // finger landed, (50, 60), and not (52, 61).
  input.fingerDown(0, 50, 60);
  input.fingerUp(0, 52, 61);
  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Began);
  EXPECT_EQ(only().position, glm::vec2(50, 60));
  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Ended);
  EXPECT_EQ(only().position, glm::vec2(52, 61));
  world.runFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TwoTapsOfOneFingerBetweenFramesAreBothSeen) {
  for (int i = 0; i < 2; ++i) {
    input.fingerDown(0, 10, 10);
    input.fingerUp(0, 10, 10);
  }
  // Four pending events of one finger need four frames, one phase in each; the fifth frame finds
  // nothing left.
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  for (TouchPhase phase : expected) {
    world.runFrame(kFrame);
    EXPECT_EQ(only().phase, phase);
  }
  world.runFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, AnotherFingersEventsAreNotHeldBackByATap) {
  input.fingerDown(1, 0, 0);
  world.runFrame(kFrame);
  // Finger 2's up has to wait behind its own down. Finger 1's up was fed after both, yet shows in
  // this frame, because waiting goes by finger and not by the whole queue.
  input.fingerDown(2, 5, 5);
  input.fingerUp(2, 5, 5);
  input.fingerUp(1, 0, 0);
  world.runFrame(kFrame);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).fingerId, 2);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, CancelledFingerIsCanceledOnceThenGone) {
  input.fingerDown(4, 1, 1);
  world.runFrame(kFrame);
  input.fingerCancel(4);
  world.runFrame(kFrame);
  EXPECT_EQ(only().phase, TouchPhase::Canceled);
  world.runFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, EventsOfUnknownFingersAreIgnoredAndBadIndexThrows) {
  // Without a fingerDown before them, a move and an up make no touch. The list stays empty, so
  // even index 0 is out of range.
  input.fingerMove(9, 1, 1);
  input.fingerUp(9, 1, 1);
  world.runFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_THROW(input.touch(0), std::out_of_range);
  EXPECT_THROW(input.touch(-1), std::out_of_range);
}

TEST_F(InputTest, KeyIsDownOnlyInItsFrameAndHeldUntilReleased) {
  input.keyDown(Key::Space);
  world.runFrame(kFrame);
  EXPECT_TRUE(input.getKeyDown(Key::Space));
  EXPECT_TRUE(input.getKey(Key::Space));
  EXPECT_FALSE(input.getKeyDown(Key::A));

  // No keyUp came in between, so this is no new press: getKeyDown goes false while getKey stays
  // true.
  input.keyDown(Key::Space);  // a repeat while held
  world.runFrame(kFrame);
  EXPECT_FALSE(input.getKeyDown(Key::Space));
  EXPECT_TRUE(input.getKey(Key::Space));

  input.keyUp(Key::Space);
  world.runFrame(kFrame);
  EXPECT_TRUE(input.getKeyUp(Key::Space));
  EXPECT_FALSE(input.getKey(Key::Space));
  world.runFrame(kFrame);
  EXPECT_FALSE(input.getKeyUp(Key::Space));
}

TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesIsDownInOneFrameAndUpInTheNext) {
  // The release is held over a frame, as with a tap, so code that polls getKey once a frame can't
  // miss a short press.
  input.keyDown(Key::A);
  input.keyUp(Key::A);
  world.runFrame(kFrame);
  EXPECT_TRUE(input.getKeyDown(Key::A));
  EXPECT_TRUE(input.getKey(Key::A));
  world.runFrame(kFrame);
  EXPECT_FALSE(input.getKeyDown(Key::A));
  EXPECT_FALSE(input.getKey(Key::A));
  EXPECT_TRUE(input.getKeyUp(Key::A));
}

// Text and keys in the order fed, each in the frame after it was fed; a key fed down while
// down is a repeat, which changes no key state.
TEST_F(InputTest, KeyboardEventsKeepTheirOrderAndLastOneFrame) {
  using Kind = KeyboardEvent::Kind;
  input.typeText("ab");
  input.keyDown(Key::Backspace);
  input.keyDown(Key::Backspace);
  input.typeText("");  // nothing typed: no event
  input.typeText("c");
  world.runFrame(kFrame);
  // Text and repeats don't wait for later frames as releases do: all four events land in this one.
  // Key::A in the Text entries stands for no press, as A was never fed.
  EXPECT_THAT(input.keyboardEvents(),
              ElementsAre(KeyboardEvent{Kind::Text, Key::A, "ab"}, KeyboardEvent{Kind::Press, Key::Backspace, ""},
                          KeyboardEvent{Kind::Repeat, Key::Backspace, ""}, KeyboardEvent{Kind::Text, Key::A, "c"}));
  EXPECT_TRUE(input.getKeyDown(Key::Backspace));
  input.keyDown(Key::Backspace);
  world.runFrame(kFrame);
  EXPECT_THAT(input.keyboardEvents(), ElementsAre(KeyboardEvent{Kind::Repeat, Key::Backspace, ""}));
  EXPECT_FALSE(input.getKeyDown(Key::Backspace));
  EXPECT_TRUE(input.getKey(Key::Backspace));
  world.runFrame(kFrame);
  EXPECT_THAT(input.keyboardEvents(), IsEmpty());
}

// Losing the window releases every key as a release would; a scene asked for forgets them
// without one, and a key still down counts again when it repeats.
TEST_F(InputTest, ReleasedKeysGoUpAndForgottenKeysCountAgainWhenPressedOrRepeated) {
  input.keyDown(Key::Right);
  input.keyDown(Key::A);
  world.runFrame(kFrame);
  input.releaseKeys();
  world.runFrame(kFrame);
  EXPECT_TRUE(input.getKeyUp(Key::Right));
  EXPECT_FALSE(input.getKey(Key::Right) || input.getKey(Key::A));

  // Right is held and Left's release is still pending when forgetKeys runs, so both kinds of state
  // must be dropped. It takes effect at once: the check after it runs no frame.
  input.keyDown(Key::Right);
  input.keyDown(Key::Left);
  input.keyUp(Key::Left);
  world.runFrame(kFrame);  // Left's release waits for the next frame
  input.forgetKeys();
  EXPECT_FALSE(input.getKey(Key::Right) || input.getKey(Key::Left));
  world.runFrame(kFrame);
  EXPECT_FALSE(input.getKeyUp(Key::Left)) << "forgotten, not released";
  input.keyUp(Key::Left);     // let go of a forgotten key: nothing
  // Right counts as up since forgetKeys, so this keyDown reads as a fresh press and not as a
  // repeat.
  input.keyDown(Key::Right);  // the key still down repeats
  world.runFrame(kFrame);
  EXPECT_FALSE(input.getKey(Key::Left));
  EXPECT_TRUE(input.getKeyDown(Key::Right));
  EXPECT_TRUE(input.getKey(Key::Right));
}

TEST_F(InputTest, ClickByPathAndOtherInputLastOneFrame) {
  // A click by path must raise otherInput just as noteOtherInput does. Both passes share one
  // Input, so the second also relies on the first one's flag having lapsed.
  for (const bool byClick : {true, false}) {
    SCOPED_TRACE(byClick);
    if (byClick) {
      input.noteClick("Menu/StartButton");
    } else {
      input.noteOtherInput();
    }
    EXPECT_FALSE(input.otherInput());  // not before the frame it belongs to
    world.runFrame(kFrame);
    EXPECT_TRUE(input.otherInput());
    world.runFrame(kFrame);
    EXPECT_FALSE(input.otherInput());
  }
}

// A resting mouse is for looks: it shows from the next frame until it leaves, and no observer
// (a replay's recorder) hears of it.
TEST_F(InputTest, AHoveringMouseShowsFromTheNextFrameAndIsNoEventToObservers) {
  struct Counting : InputObserver {
    int events = 0;
    void fed(const InputEvent&) override { ++events; }
  } observer;
  input.setObserver(&observer);
  EXPECT_EQ(input.hoverPosition(), std::nullopt);
  input.hover(glm::vec2(120, 340));
  EXPECT_EQ(input.hoverPosition(), std::nullopt);
  world.runFrame(kFrame);
  EXPECT_EQ(input.hoverPosition(), glm::vec2(120, 340));
  world.runFrame(kFrame);
  EXPECT_EQ(input.hoverPosition(), glm::vec2(120, 340));  // it rests there
  input.hover(std::nullopt);
  world.runFrame(kFrame);
  EXPECT_EQ(input.hoverPosition(), std::nullopt);
  // Hovering makes no touch and doesn't count as other input either.
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.otherInput());
  EXPECT_EQ(observer.events, 0);
  // The observer is a local that dies before the fixture's world, so Input must let go of the
  // pointer here.
  input.setObserver(nullptr);
}

TEST_F(InputTest, ScreenSizeDefaultsToPortraitAndStaysPositive) {
  EXPECT_EQ(input.screenSize(), glm::ivec2(1080, 1920));
  // A height of 0 is raised to 1 while the width is kept, so either number can be divided by.
  input.setScreenSize(800, 0);
  EXPECT_EQ(input.screenSize(), glm::ivec2(800, 1));
  EXPECT_EQ(&Input::Current(), &input);
}

TEST(KeyNames, RoundTripAndIgnoreCase) {
  // Relies on the keys being numbered from 0 without gaps, with Count one past the last. Two keys
  // sharing a name would fail here, since a name gives back one key.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(keyFromName(keyName(key)), key);
  }
  EXPECT_EQ(keyFromName("escape"), Key::Escape);
  EXPECT_EQ(keyFromName("a"), Key::A);
  EXPECT_EQ(keyFromName("jump"), std::nullopt);
}

}  // namespace
