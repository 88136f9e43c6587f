/*
 * Checks that an object is laid out once for a changed screen, in time for touches of the same
 * frame, and left alone when it was built for the size the screen ends at. CornerButton gives its
 * place function to a ScreenLayout and records the sizes it is called with. The tests change the
 * screen size through the world's input, run frames and compare that record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScreenLayout.h"
#include "platform/widgets/ScreenRect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A button kept 100 pixels in from the screen's top right corner, whose layouts are counted.
struct CornerButton {
  SceneObject* object = nullptr;
  std::vector<glm::vec2> laidOutFor;
  int clicks = 0;

  CornerButton(World& world, SceneObject& canvas) {
    object = &world.createObject("Corner", &canvas.transform());
    object->addComponent<ScreenRect>(glm::vec2(100, 100));
    object->addComponent<Image>();
    // This listener and the place function below hold `this`, so a CornerButton must stay where it
    // was built for as long as its world runs frames.
    object->addComponent<Button>().onClick.addListener([this] { ++clicks; });
    const auto place = [this](const ScreenShape& shape) {
      const glm::vec2 screen(shape.size);
      laidOutFor.push_back(screen);
      object->transform().setPosition({screen - glm::vec2(100.0f), 0.0f});
    };
    const ScreenShape screen = world.input().screenShape();
    // The first layout is done by hand and then struck from the record; the ScreenLayout is given
    // the shape already laid out for, so it has nothing to do until that shape changes.
    place(screen);
    laidOutFor.clear();
    object->addComponent<ScreenLayout>(screen, place);
  }
};

TEST(ScreenLayout, ATouchInTheFrameOfAResizeMeetsTheNewLayout) {
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  CornerButton corner(world, canvas);
  world.runFrame(kFrame);
  EXPECT_TRUE(corner.laidOutFor.empty()) << "no change, no layout";

  world.input().setScreenSize(1920, 1080);
  world.input().fingerDown(0, 1820.0f, 980.0f);  // where the button goes, before a frame has drawn it there
  world.input().fingerUp(0, 1820.0f, 980.0f);
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_EQ(corner.clicks, 1);
  EXPECT_EQ(corner.laidOutFor, std::vector<glm::vec2>{glm::vec2(1920, 1080)}) << "once for the change";
}

TEST(ScreenLayout, HiddenObjectsAreLaidOutAndThoseBuiltForTheNewSizeAreLeftAlone) {
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  CornerButton hidden(world, canvas);
  hidden.object->setActive(false);
  world.input().setScreenSize(800, 600);
  CornerButton builtAfter(world, canvas);  // already built for 800 × 600
  world.input().setScreenSize(1080, 1920);
  world.input().setScreenSize(800, 600);  // changes between two frames count as the last one
  // The hidden button was built before the first change and is laid out once, for 800 × 600; the
  // other ends at the size it started from, so the 1080 × 1920 in between leaves no trace.
  world.runFrame(kFrame);
  EXPECT_EQ(hidden.laidOutFor, std::vector<glm::vec2>{glm::vec2(800, 600)});
  EXPECT_TRUE(builtAfter.laidOutFor.empty());

  world.input().setScreenSize(1080, 1920);  // and back
  world.runFrame(kFrame);
  EXPECT_EQ(hidden.laidOutFor.back(), glm::vec2(1080, 1920));
  EXPECT_EQ(builtAfter.laidOutFor, std::vector<glm::vec2>{glm::vec2(1080, 1920)});
}

}  // namespace
