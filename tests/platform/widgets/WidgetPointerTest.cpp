/*
 * Drives buttons and modal panels by fed finger and mouse input, or by a script's click on a path,
 * and compares the events they write. Fed input waits until runFrame, when the topmost widget at
 * its position is found and its press, release and click listeners run. clickPath and
 * closeTopmostPanel run the same listeners at once, without a frame. The fixture gives each test a
 * fresh world, canvas and event list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Text.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one canvas; buttons are 200×100 rectangles centred where they are put and
// write "name.press", "name.release" and "name.click" into `events`.
class WidgetPointerTest : public ::testing::Test {
 protected:
  // Declared before the world so that it is destroyed after it: the buttons' listeners write here
  // for as long as the world lives.
  std::vector<std::string> events;
  World world;
  // makeCanvas uses `world`, so this member has to stay declared below it; members are initialised
  // in the order of their declaration.
  SceneObject& canvas = makeCanvas("Canvas", 0);

  SceneObject& makeCanvas(const std::string& name, int sortOrder) {
    SceneObject& object = world.createObject(name);
    object.addComponent<Canvas>().setSortOrder(sortOrder);
    return object;
  }

  // Without a parent the button goes on the fixture's canvas. Each call adds a later sibling,
  // which is drawn over the earlier ones, so the order of calls in a test decides which of two
  // overlapping buttons is on top.
  Button& makeButton(const std::string& name, glm::vec2 centre, SceneObject* parent = nullptr) {
    SceneObject& object = world.createObject(name, &(parent ? *parent : canvas).transform());
    // This is a place on the screen and not an offset from the parent: a button put at (500, 800)
    // on a panel centred at (500, 500) is tapped at (500, 800).
    object.transform().setPosition({centre, 0.0f});
    object.addComponent<ScreenRect>(glm::vec2(200, 100));
    object.addComponent<Image>();
    auto& button = object.addComponent<Button>();
    // The name is captured by value, since the listeners run long after this call has returned.
    button.onPress.addListener([this, name] { events.push_back(name + ".press"); });
    button.onRelease.addListener([this, name] { events.push_back(name + ".release"); });
    button.onClick.addListener([this, name] { events.push_back(name + ".click"); });
    return button;
  }

  // Down and up are both fed before a frame runs, as in a tap shorter than a frame. The second
  // frame leaves room for a release that is handled a frame after its press.
  void tap(glm::vec2 at) {
    world.input().fingerDown(0, at.x, at.y);
    world.input().fingerUp(0, at.x, at.y);
    world.runFrame(kFrame);
    world.runFrame(kFrame);
  }
};

TEST_F(WidgetPointerTest, PressReleaseAndClickFollowTheFinger) {
  makeButton("Ok", {500, 500});
  // The button spans x 400 to 600 and y 450 to 550, so this point and the one it moves to are both
  // inside, away from the centre.
  world.input().fingerDown(1, 520, 510);
  world.runFrame(kFrame);
  EXPECT_THAT(events, ElementsAre("Ok.press"));
  world.input().fingerMove(1, 450, 480);  // still over the button
  world.runFrame(kFrame);
  world.input().fingerUp(1, 450, 480);
  world.runFrame(kFrame);
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release", "Ok.click"));
}

TEST_F(WidgetPointerTest, LiftingOutsideReleasesWithoutClick) {
  makeButton("Ok", {500, 500});
  world.input().fingerDown(1, 500, 500);
  world.runFrame(kFrame);
  // No move is fed first: the position of the lift itself decides that the finger is off the
  // button, so there is a release but no click.
  world.input().fingerUp(1, 900, 900);
  world.runFrame(kFrame);
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release"));
}

TEST_F(WidgetPointerTest, CancelledTouchReleasesWithoutClick) {
  makeButton("Ok", {500, 500});
  world.input().fingerDown(1, 500, 500);
  world.runFrame(kFrame);
  // A cancelled touch still has to release the button, or it would stay pressed; it gives no click
  // although the finger was over the button to the end.
  world.input().fingerCancel(1);
  world.runFrame(kFrame);
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release"));
}

TEST_F(WidgetPointerTest, QuickTapBetweenFramesClicks) {
  makeButton("Ok", {500, 500});
  tap({500, 500});
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release", "Ok.click"));
}

// The looks a pointer gives: a button held by the finger that pressed it while that finger is
// over it (lifted there, it would click), and a button under a resting mouse, the one that a
// touch there would press.
TEST_F(WidgetPointerTest, AButtonIsHeldUnderThePressingFingerAndHoveredUnderARestingMouse) {
  // The three buttons stand 300 apart and are 100 high, so each position below lies on one of them
  // at most.
  Button& ok = makeButton("Ok", {500, 500});
  Button& back = makeButton("Back", {500, 800});
  Button& off = makeButton("Off", {500, 1100});
  off.setInteractable(false);
  const PointerDispatcher& pointers = world.pointers();

  world.input().hover(glm::vec2(520, 510));
  world.runFrame(kFrame);
  // Hovering alone presses nothing: the button is hovered but not held, and no event is written.
  EXPECT_EQ(pointers.hoveredWidget(), &ok);
  EXPECT_FALSE(pointers.isHeld(ok));
  world.input().hover(glm::vec2(500, 1100));
  world.runFrame(kFrame);
  EXPECT_EQ(pointers.hoveredWidget(), nullptr) << "a button that takes no press does not light up";
  world.input().hover(std::nullopt);  // the mouse's button goes down: it is a finger now
  world.input().fingerDown(0, 500, 500);
  world.runFrame(kFrame);
  EXPECT_EQ(pointers.hoveredWidget(), nullptr);
  EXPECT_TRUE(pointers.isHeld(ok));
  EXPECT_FALSE(pointers.isHeld(back));

  world.input().fingerMove(0, 500, 800);  // off it, over another: neither looks held
  world.runFrame(kFrame);
  EXPECT_FALSE(pointers.isHeld(ok));
  EXPECT_FALSE(pointers.isHeld(back));
  world.input().fingerMove(0, 510, 490);
  world.runFrame(kFrame);
  EXPECT_TRUE(pointers.isHeld(ok));
  // The finger lifts and the mouse rests at the same point within one frame, so the button passes
  // from held to hovered with no frame between in which it is neither.
  world.input().fingerUp(0, 510, 490);
  world.input().hover(glm::vec2(510, 490));
  world.runFrame(kFrame);
  EXPECT_FALSE(pointers.isHeld(ok));
  EXPECT_EQ(pointers.hoveredWidget(), &ok);
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release", "Ok.click"));

  ok.sceneObject().setActive(false);  // its panel closed under the mouse
  // The mouse has not moved, yet the hovered widget is worked out anew in the frame, so a hidden
  // button is not left hovered.
  world.runFrame(kFrame);
  EXPECT_EQ(pointers.hoveredWidget(), nullptr);
}

TEST_F(WidgetPointerTest, TopmostButtonTakesTheClick) {
  makeButton("Below", {500, 500});
  makeButton("Above", {550, 500});  // a later sibling is drawn over an earlier one
  // Below spans x 400 to 600 and Above 450 to 650, so x = 520 lies on both and the drawing order
  // decides.
  tap({520, 500});
  EXPECT_THAT(events, ElementsAre("Above.press", "Above.release", "Above.click"));
}

TEST_F(WidgetPointerTest, HigherSortOrderCanvasIsOnTopWhateverItsPlaceInTheScene) {
  // This canvas is created before OnBack, so order of creation alone would put OnBack on top; the
  // sort order 5 against 0 wins.
  SceneObject& front = makeCanvas("Front", 5);
  makeButton("OnFront", {500, 500}, &front);
  makeButton("OnBack", {500, 500});  // on the first canvas, created later
  tap({500, 500});
  EXPECT_THAT(events, ElementsAre("OnFront.press", "OnFront.release", "OnFront.click"));
}

TEST_F(WidgetPointerTest, DisabledCanvasAndInactiveObjectsLetTouchesThrough) {
  makeButton("Below", {500, 500});
  SceneObject& front = makeCanvas("Front", 5);
  makeButton("Hidden", {500, 500}, &front);
  // The canvas component is switched off while its object stays active, a different way of being
  // hidden from the inactive button below.
  front.getComponent<Canvas>()->setEnabled(false);
  Button& inactive = makeButton("Inactive", {500, 500});
  inactive.sceneObject().setActive(false);
  tap({500, 500});
  EXPECT_THAT(events, ElementsAre("Below.press", "Below.release", "Below.click"));
}

TEST_F(WidgetPointerTest, NonInteractableButtonOrOpaquePanelOnTopSwallowsTheTouch) {
  makeButton("Below", {500, 500});
  // It lies exactly over Below. Being not interactable it writes nothing itself, but it still
  // takes the touch, so Below hears nothing either.
  makeButton("Disarmed", {500, 500}).setInteractable(false);
  tap({500, 500});
  EXPECT_THAT(events, IsEmpty());

  SceneObject& panel = world.createObject("Panel", &canvas.transform());
  panel.transform().setPosition({500, 500, 0});
  // The panel spans 0 to 1000 both ways and so covers both taps. OnPanel is its child and is drawn
  // over it, which is why the second tap gets through.
  panel.addComponent<ScreenRect>(glm::vec2(1000, 1000));
  panel.addComponent<Image>();
  makeButton("OnPanel", {500, 800}, &panel);
  tap({500, 500});  // the panel, not the disarmed button, is now on top
  tap({500, 800});
  EXPECT_THAT(events, ElementsAre("OnPanel.press", "OnPanel.release", "OnPanel.click"));
}

TEST_F(WidgetPointerTest, LabelOnAButtonPassesTheTouchToTheButton) {
  Button& button = makeButton("Ok", {500, 500});
  SceneObject& label = world.createObject("Label", &button.transform());
  label.addComponent<ScreenRect>(glm::vec2(180, 80));
  // The label lies over the button as well, but a Text does not catch the touch; the icon does.
  // Whichever is hit, the button has to report one press, one release and one click.
  label.addComponent<Text>("OK");
  SceneObject& icon = world.createObject("Icon", &button.transform());
  icon.addComponent<ScreenRect>(glm::vec2(50, 50));
  icon.addComponent<Image>();  // catches the touch, which goes up to the button
  tap({500, 500});
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release", "Ok.click"));
}

TEST_F(WidgetPointerTest, ButtonTurnedNonInteractableWhilePressedIsReleasedButNotClicked) {
  Button& button = makeButton("Ok", {500, 500});
  world.input().fingerDown(0, 500, 500);
  world.runFrame(kFrame);
  // Being interactable is asked again at the lift and not just at the press: the release still
  // comes, to end the press, but the click is withheld.
  button.setInteractable(false);
  world.input().fingerUp(0, 500, 500);
  world.runFrame(kFrame);
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release"));
}

TEST_F(WidgetPointerTest, ScaledButtonTakesTouchesOverItsScaledArea) {
  Button& button = makeButton("Ok", {500, 500});
  button.transform().setLocalScale({1.5f, 1.5f, 1.0f});  // 300×150
  // The scaled button spans x 350 to 650. Unscaled it would end at 600, so this tap hits only if
  // the scale counts.
  tap({640, 500});
  EXPECT_THAT(events, ElementsAre("Ok.press", "Ok.release", "Ok.click"));
}

TEST_F(WidgetPointerTest, ListenersMayHideTheirPanelOrReplaceTheScene) {
  SceneObject& panel = world.createObject("Panel", &canvas.transform());
  Button& close = makeButton("Close", {500, 500}, &panel);
  // The panel is hidden while the click on its own button is still being handled, so the
  // dispatcher has to cope with a widget that vanishes under it.
  close.onClick.addListener([&panel] { panel.setActive(false); });
  tap({500, 500});
  tap({500, 500});  // the panel is gone
  EXPECT_THAT(events, ElementsAre("Close.press", "Close.release", "Close.click"));

  // This is the first scene added, so it has index 0 in the load below.
  world.scenes().addScene("Next", [](World& w) { w.createObject("Fresh"); });
  Button& load = makeButton("Load", {200, 200});
  load.onPress.addListener([this] { world.scenes().loadSceneNow(0); });  // destroys the button at once
  events.clear();
  // The button dies in its press listener, so no release or click may reach it afterwards. The old
  // scene's objects go with it, and the fixture's `canvas` must not be used after this tap.
  tap({200, 200});
  EXPECT_THAT(events, ElementsAre("Load.press"));
  EXPECT_NE(world.find("Fresh"), nullptr);
}

TEST_F(WidgetPointerTest, ListenerOwnedByADestroyedComponentIsDropped) {
  Button& button = makeButton("Ok", {500, 500});
  SceneObject& owner = world.createObject("Owner");
  auto& ownerRect = owner.addComponent<ScreenRect>();
  int calls = 0;
  // The first argument ties the listener to that component's life: the first tap counts 1, and
  // after the owner is destroyed the second adds nothing, though the button itself is still there.
  button.onClick.addListener(ownerRect, [&calls] { ++calls; });
  tap({500, 500});
  world.destroy(owner);
  world.runFrame(kFrame);
  tap({500, 500});
  EXPECT_EQ(calls, 1);
}

TEST_F(WidgetPointerTest, ClickByPathRunsPressReleaseAndClick) {
  SceneObject& menu = world.createObject("Menu", &canvas.transform());
  makeButton("Start", {100, 100}, &menu);
  // No frame is run: the three events are written before clickPath returns. The path names the
  // objects from the canvas down, separated by slashes.
  world.pointers().clickPath("Canvas/Menu/Start");
  EXPECT_THAT(events, ElementsAre("Start.press", "Start.release", "Start.click"));
}

TEST_F(WidgetPointerTest, ClickByPathRefusesWhatAFingerCouldNotClick) {
  makeButton("Inactive", {0, 0}).sceneObject().setActive(false);
  makeButton("Disarmed", {0, 0}).setInteractable(false);
  world.createObject("Plain", &canvas.transform());
  SceneObject& off = makeCanvas("Off", 1);
  makeButton("Hidden", {0, 0}, &off);
  off.getComponent<Canvas>()->setEnabled(false);

  // Each row is refused for a reason of its own. The message is compared, and not just the
  // exception, so that a click refused on other grounds does not pass.
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"Canvas/Missing", "no object \"Canvas/Missing\""},
      {"Canvas/Inactive", "\"Canvas/Inactive\" is inactive"},
      {"Canvas/Disarmed", "\"Canvas/Disarmed\" is not interactable"},
      {"Canvas/Plain", "\"Canvas/Plain\" has no button, slider or input field"},
      {"Off/Hidden", "\"Off/Hidden\" is not on a shown canvas"},
  };
  for (const auto& c : cases) {
    try {
      world.pointers().clickPath(c.path);
      ADD_FAILURE() << c.path << " was clicked";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.path;
    }
  }
  // A refusal comes before any listener runs, so not even a press is written.
  EXPECT_THAT(events, IsEmpty());
}

// A card that covers only part of the screen: while it is up, a touch anywhere goes only to it
// and to what is drawn over it, by a finger or by a script's click.
TEST_F(WidgetPointerTest, NothingDrawnBeneathAShownModalPanelReacts) {
  makeButton("Under", {500, 500});
  SceneObject& card = world.createObject("Card", &canvas.transform());
  card.transform().setPosition({100, 100, 0});
  // The card spans -50 to 250 both ways. Under and Over lie outside it, so what blocks Under is
  // the modal panel and not the card's image.
  card.addComponent<ScreenRect>(glm::vec2(300, 300));
  card.addComponent<Image>();
  card.addComponent<ModalPanel>();
  makeButton("Inside", {100, 100}, &card);
  SceneObject& top = makeCanvas("Top", 1);
  makeButton("Over", {800, 800}, &top);

  tap({500, 500});
  EXPECT_THAT(events, IsEmpty());
  try {
    world.pointers().clickPath("Canvas/Under");
    ADD_FAILURE() << "clicked beneath the card";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"Canvas/Under\" is beneath the panel \"Canvas/Card\""));
  }
  tap({100, 100});
  tap({800, 800});
  EXPECT_THAT(events, ElementsAre("Inside.press", "Inside.release", "Inside.click", "Over.press", "Over.release",
                                  "Over.click"));
  events.clear();
  // Hiding the card is enough to free what lies beneath; its ModalPanel component stays in place.
  card.setActive(false);
  tap({500, 500});
  EXPECT_THAT(events, ElementsAre("Under.press", "Under.release", "Under.click"));
}

// A dialog opened from a screen lies over it, whether it is a child of the screen or on a
// canvas above, even where the screen's own widgets are drawn after it; backing out clicks the
// topmost one's close button, then the one below.
TEST_F(WidgetPointerTest, BackingOutClosesTheTopmostPanelByItsCloseButton) {
  const auto modal = [&](SceneObject& parent, const std::string& name) -> ModalPanel& {
    SceneObject& object = world.createObject(name, &parent.transform());
    object.transform().setPosition({500, 500, 0});
    object.addComponent<ScreenRect>(glm::vec2(1000, 1000));
    return object.addComponent<ModalPanel>();
  };
  // The dialog is a child of the screen, and the popup is on a canvas with a higher sort order, so
  // from the top they are popup, dialog, screen.
  ModalPanel& screen = modal(canvas, "Screen");
  ModalPanel& dialog = modal(screen.sceneObject(), "Dialog");
  SceneObject& popups = makeCanvas("Popups", 1);
  ModalPanel& popup = modal(popups, "Popup");
  for (ModalPanel* panel : {&screen, &dialog, &popup}) {
    // The three close buttons share one position, so a tap there shows which panel counts as
    // topmost. The screen's is created after the dialog and is thus its later sibling.
    Button& close = makeButton(panel->name() + "Close", {500, 500}, &panel->sceneObject());
    panel->closeButton = close;
    close.onClick.addListener([panel] { panel->sceneObject().setActive(false); });
  }
  world.runFrame(kFrame);

  EXPECT_EQ(world.pointers().topmostPanel(), &popup);
  // closeTopmostPanel clicks the popup's close button, and it is the listener on that button that
  // hides the popup. The dialog is topmost at once, without a frame.
  ASSERT_TRUE(world.pointers().closeTopmostPanel());
  EXPECT_THAT(events, ElementsAre("PopupClose.press", "PopupClose.release", "PopupClose.click"));
  EXPECT_EQ(world.pointers().topmostPanel(), &dialog);
  events.clear();
  tap({500, 500});  // the screen's close button lies there too, drawn later but on the screen beneath
  EXPECT_THAT(events, ElementsAre("DialogClose.press", "DialogClose.release", "DialogClose.click"));
  EXPECT_EQ(world.pointers().topmostPanel(), &screen);
  screen.closeButton->setInteractable(false);  // a panel that may not be left yet stays
  EXPECT_FALSE(world.pointers().canCloseTopmostPanel());
  EXPECT_FALSE(world.pointers().closeTopmostPanel());
  screen.closeButton = nullptr;  // nor one without a way out
  EXPECT_FALSE(world.pointers().closeTopmostPanel());
  EXPECT_TRUE(screen.sceneObject().activeSelf());
  screen.sceneObject().setActive(false);
  // With no panel left there is nothing to close, and the call answers false instead of failing.
  EXPECT_EQ(world.pointers().topmostPanel(), nullptr);
  EXPECT_FALSE(world.pointers().closeTopmostPanel());
}

}  // namespace
