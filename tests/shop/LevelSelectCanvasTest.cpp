/*
 * Tests the level carousel, whose selected entry decides the labels, the arrows shown and where
 * the strip slides to. Arrow clicks or AddToSelectID change the selection, and the strip then
 * moves one interval per entry from its authored place. A test first calls authored(), which fills
 * in the levels and runs the first frame, and then reads the widgets or lets time pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "shop/LevelSelectCanvas.h"
#include "ShopFixture.h"

namespace {

class Carousel : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    strip = &world.createObject("Carousel");
    // An X other than 0 shows that the slide counts from the authored place: entry n rests at 100
    // - 1000n.
    strip->transform().setLocalPosition({100.0f, 50.0f, 0.0f});
    carousel = &strip->addComponent<LevelSelectCanvas>();
    carousel->xInterval = 1000;
    carousel->LevelStartButton = world.createObject("Start").addComponent<Button>();
    carousel->leftArrow = world.createObject("Left").addComponent<Button>();
    carousel->rightArrow = world.createObject("Right").addComponent<Button>();
    carousel->stageNumber = world.createObject("Number").addComponent<Text>();
    carousel->stageText = world.createObject("Name").addComponent<Text>();
  }
  void authored(std::int32_t levelAmount, std::int32_t start = 0) {
    carousel->levelAmount = levelAmount;
    carousel->selectID = start;
    for (int i = 0; i < levelAmount; ++i) carousel->stageName.push_back("name" + std::to_string(i));
    // The first frame applies the authored selection, so the fields above must be filled in before
    // it.
    frames(1);
  }
  bool leftShown() { return carousel->leftArrow->sceneObject().activeSelf(); }
  bool rightShown() { return carousel->rightArrow->sceneObject().activeSelf(); }
  float x() { return strip->transform().localPosition().x; }

  SceneObject* strip = nullptr;
  LevelSelectCanvas* carousel = nullptr;
};

TEST_F(Carousel, ArrowsAndLabelsAlongTheEntries) {
  // An amount of 5 gives entries 0 to 3. The labels count to levelAmount - 1 and show the entry
  // plus one, so entry 1 reads "Stage 2/4".
  authored(5);
  const struct {
    bool left, right;
    const char* label;
  } entries[] = {
      {false, true, "Endless Mode"},  // entry 0 loads build index 1, the endless mode
      {true, true, "Stage 2/4"},
      {true, true, "Stage 3/4"},
      {true, false, "Stage 4/4"},
  };
  for (int entry = 0; entry < 4; ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(carousel->selectID, entry);
    EXPECT_EQ(leftShown(), entries[entry].left);
    EXPECT_EQ(rightShown(), entries[entry].right);
    EXPECT_EQ(carousel->stageNumber->text(), entries[entry].label);
    EXPECT_EQ(carousel->stageText->text(), "name" + std::to_string(entry));
    // Invoked directly, so the click also fires at entry 3, where the arrow is hidden.
    carousel->rightArrow->onClick.invoke();
  }
  // Five presses are more than the way back needs, so the last one meets the lower limit.
  for (int back = 0; back < 5; ++back) carousel->leftArrow->onClick.invoke();
  EXPECT_EQ(carousel->selectID, 0);  // never below the first entry
}

TEST_F(Carousel, ASingleEntryShowsNoArrows) {
  authored(1);
  EXPECT_FALSE(leftShown());
  EXPECT_FALSE(rightShown());
  EXPECT_EQ(carousel->stageNumber->text(), "Endless Mode");
}

TEST_F(Carousel, SlidesToTheEntryAndRestartsOnASecondPress) {
  authored(5);
  carousel->AddToSelectID(1);
  seconds(0.2f);
  // The first slide goes from 100 to -900, and after 0.2 s of its 0.8 s it must be strictly
  // between the two.
  const float partWay = x();
  EXPECT_LT(partWay, 100.0f);
  EXPECT_GT(partWay, -900.0f);
  carousel->AddToSelectID(1);
  seconds(0.4f);
  EXPECT_GT(x(), -1900.0f);  // a fresh 0.8 s slide from where the first one had got to
  // Brings the second slide to 0.9 s, past its 0.8 s, so the strip rests exactly at 100 - 2000 =
  // -1900.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(x(), -1900.0f);
  EXPECT_FLOAT_EQ(strip->transform().localPosition().y, 50.0f);
}

TEST_F(Carousel, AnAuthoredStartSlidesThereOnTheFirstFrame) {
  // With an amount of 3 the entries are 0 and 1, so this starts on the last one: no right arrow,
  // and a slide from 100 to -900.
  authored(3, 1);
  EXPECT_EQ(carousel->stageNumber->text(), "Stage 2/2");
  EXPECT_TRUE(leftShown());
  EXPECT_FALSE(rightShown());
  seconds(0.9f);
  EXPECT_FLOAT_EQ(x(), -900.0f);
}

}  // namespace
