/*
 * Checks widgets that hold a value: a slider's number and an input field's text. The tests set
 * values directly or feed fingers, keys and text that the next runFrame applies, then compare the
 * value and what the change, submit and end-of-edit listeners reported. A field has to be given
 * the focus first, by a touch or clickPath, before typed input reaches it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WidgetValueTest : public ::testing::Test {
 protected:
  World world;
  // Built by a function called on the spot, which uses `world`; this member therefore has to stay
  // declared after it.
  SceneObject& canvas = [this]() -> SceneObject& {
    SceneObject& object = world.createObject("Canvas");
    object.addComponent<Canvas>();
    return object;
  }();

  // A widget of 400×100 pixels whose rectangle starts at x = 100, centred on y = 500.
  template <class T>
  T& make(const std::string& name, float centreX = 300) {
    // The widget itself is added last, when its rectangle and image are already on the object.
    SceneObject& object = world.createObject(name, &canvas.transform());
    object.transform().setPosition({centreX, 500, 0});
    object.addComponent<ScreenRect>(glm::vec2(400, 100));
    object.addComponent<Image>();
    return object.addComponent<T>();
  }
};

TEST_F(WidgetValueTest, SliderClampsEverySetToItsRange) {
  Slider& slider = make<Slider>("Bar");
  // The minimum is left at its default of 0, which is why -3 becomes 0 below.
  slider.setMaxValue(10.0f);
  const struct {
    float set;
    float expected;
  } cases[] = {{5.0f, 5.0f}, {-3.0f, 0.0f}, {10.0f, 10.0f}, {10.5f, 10.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << "set " << c.set;
  }
}

TEST_F(WidgetValueTest, SliderBoundsReclampTheValueAndChangesAreReported) {
  Slider& slider = make<Slider>("Bar");
  std::vector<float> reported;
  slider.onValueChanged.addListener([&reported](float v) { reported.push_back(v); });
  // The value is still 0 and lies inside the wider range, so this reports nothing; the first
  // report is the 80.
  slider.setMaxValue(100.0f);
  slider.setValue(80.0f);
  slider.setValue(80.0f);     // no change, no report
  slider.setMaxValue(50.0f);  // pulls the value down
  // 60 is above the maximum of 50, so the maximum rises to 60 and the value goes from 50 to 60.
  slider.setMinValue(60.0f);  // lifts the maximum and the value with it
  EXPECT_THAT(reported, ElementsAre(80.0f, 50.0f, 60.0f));
  EXPECT_FLOAT_EQ(slider.maxValue(), 60.0f);
  // The range is now 60 to 60; a range without width has to give 0 and not a division by zero.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

TEST_F(WidgetValueTest, DraggingASliderFollowsTheFingerWithinTheBar) {
  Slider& slider = make<Slider>("Bar");
  slider.setMinValue(-1.0f);
  // (200 - 100) / 400 = 0.25 of the bar, and the range is -1 to 1, so the value is -1 + 0.25 × 2 =
  // -0.5.
  world.input().fingerDown(2, 200, 500);  // a quarter along the bar
  world.runFrame(kFrame);
  EXPECT_FLOAT_EQ(slider.value(), -0.5f);
  world.input().fingerMove(2, 2000, 900);  // past the end and off the bar: still dragging
  world.runFrame(kFrame);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(WidgetValueTest, FocusedFieldTakesTypedTextBackspaceAndReturn) {
  InputField& field = make<InputField>("Code");
  std::vector<std::string> submits;
  std::vector<std::string> edits;
  field.onSubmit.addListener([&submits](const std::string& text) { submits.push_back(text); });
  field.onEndEdit.addListener([&edits](const std::string& text) { edits.push_back(text); });
  // Text typed without a focused field is dropped and not saved up: the field later holds "gift"
  // with nothing in front.
  world.input().typeText("ignored");  // nothing has the focus yet
  world.runFrame(kFrame);
  world.pointers().clickPath("Canvas/Code");
  EXPECT_TRUE(field.isFocused());

  world.input().typeText("gift€");
  world.runFrame(kFrame);
  world.input().keyDown(Key::Backspace);
  world.input().keyUp(Key::Backspace);
  world.runFrame(kFrame);
  EXPECT_EQ(field.text(), "gift");  // the whole three-byte character went
  world.input().typeText("s");
  world.input().keyDown(Key::Return);
  // The text fed before the key is in the field by the time Return submits it, so "gifts" is
  // reported and not "gift".
  world.runFrame(kFrame);
  world.input().keyDown(Key::Return);  // held: a repeat submits nothing more
  world.runFrame(kFrame);
  EXPECT_THAT(submits, ElementsAre("gifts"));
  EXPECT_TRUE(field.isFocused()) << "a refused text is mended without tapping the field again";
  EXPECT_THAT(edits, IsEmpty());
}

// A frame's keys and text reach the field in the order they were fed, held keys repeating.
TEST_F(WidgetValueTest, TypingBackspaceAndKeyRepeatApplyInTheOrderFed) {
  InputField& field = make<InputField>("Code");
  world.pointers().clickPath("Canvas/Code");
  // The field keeps its focus from row to row, so one click serves them all. In the first row,
  // applying all text before the keys would give "ab" and not "ac"; in the second, merging the two
  // presses would give "ab" and not "a".
  const struct {
    const char* what;
    std::function<void(Input&)> feed;
    const char* expected;
  } cases[] = {
      {"text, backspace, text",
       [](Input& in) {
         in.typeText("ab");
         in.keyDown(Key::Backspace);
         in.keyUp(Key::Backspace);
         in.typeText("c");
       },
       "ac"},
      {"two presses in one frame",
       [](Input& in) {
         in.typeText("abc");
         for (int i = 0; i < 2; ++i) {
           in.keyDown(Key::Backspace);
           in.keyUp(Key::Backspace);
         }
       },
       "a"},
      {"a held key repeating",
       [](Input& in) {
         in.typeText("abcd");
         for (int i = 0; i < 3; ++i) in.keyDown(Key::Backspace);  // the press, then two repeats
         in.keyUp(Key::Backspace);
       },
       "a"},
  };
  for (const auto& c : cases) {
    field.setText("");
    c.feed(world.input());
    world.runFrame(kFrame);
    world.runFrame(kFrame);  // a release held back to the next frame deletes nothing
    EXPECT_EQ(field.text(), c.expected) << c.what;
  }
}

TEST_F(WidgetValueTest, PressingElsewhereEndsTheEdit) {
  InputField& field = make<InputField>("Code");
  std::vector<std::string> edits;
  field.onEndEdit.addListener([&edits](const std::string& text) { edits.push_back(text); });
  world.input().fingerDown(0, 300, 500);
  world.input().fingerUp(0, 300, 500);
  world.runFrame(kFrame);
  EXPECT_TRUE(field.isFocused());
  EXPECT_THAT(edits, IsEmpty());
  // The finger went down and up before one frame; this second frame lets its release be handled
  // before the same finger presses again.
  world.runFrame(kFrame);
  world.input().fingerDown(0, 900, 1500);  // empty screen
  // The focus goes at the press, without waiting for the lift. The end of the edit is reported
  // even though the text is empty and was never changed.
  world.runFrame(kFrame);
  EXPECT_FALSE(field.isFocused());
  EXPECT_THAT(edits, ElementsAre(""));
}

TEST_F(WidgetValueTest, NonInteractableFieldTakesNoFocusAndSetTextReportsChanges) {
  InputField& field = make<InputField>("Code");
  std::vector<std::string> changes;
  field.onValueChanged.addListener([&changes](const std::string& text) { changes.push_back(text); });
  field.setText("abc");
  // Setting the same text again is no change and is not reported.
  field.setText("abc");
  EXPECT_THAT(changes, ElementsAre("abc"));
  field.setInteractable(false);
  world.input().fingerDown(0, 300, 500);
  // One frame is enough to tell: in the test above, an interactable field has the focus after the
  // same touch and a single frame.
  world.runFrame(kFrame);
  EXPECT_FALSE(field.isFocused());
}

}  // namespace
