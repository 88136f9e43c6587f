/*
 * Builds the ad panel as a tree of scene objects and places its parts by shares of the screen
 * size. The constructor creates every part before the first layOut, which finds them by name and
 * dereferences the results; a ScreenLayout callback runs the same layOut for a resized screen. The
 * root and the status text are held through handles that the later methods test first, so calls
 * made once the panel is gone do nothing.
 */
#include "platform/services/AdScreen.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/ScreenLayout.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Text.h"

namespace {
const glm::vec4 kBackdrop{0.03f, 0.03f, 0.06f, 1.0f};
const glm::vec4 kButtonFace{0.3f, 0.3f, 0.36f, 1.0f};
// Sizes and places as shares of the screen's height and width.
constexpr float kTitleShare = 0.05f;
constexpr float kStatusShare = 0.03f;
constexpr float kButtonHeightShare = 0.06f;
constexpr float kButtonWidthShare = 0.4f;

SceneObject& part(World& world, SceneObject& parent, const char* name) {
  SceneObject& object = world.createObject(name, &parent.transform());
  object.addComponent<ScreenRect>();
  return object;
}

Text& line(World& world, SceneObject& parent, const char* name, TextId text) {
  Text& made = part(world, parent, name).addComponent<Text>();
  made.follow(TextTable::source(text));
  return made;
}

Button& button(World& world, SceneObject& parent, const char* name, TextId label,
               const std::function<void()>& onClick) {
  SceneObject& object = part(world, parent, name);
  object.addComponent<Image>(kButtonFace);
  Button& made = object.addComponent<Button>();
  made.onClick.addListener(onClick);
  line(world, object, "Label", label);
  return made;
}

// Relies on the ScreenRect that part() gives every object; an object made another way needs one
// before it comes here.
void put(SceneObject& object, glm::vec2 at, glm::vec2 size) {
  object.transform().setLocalPosition({at.x, at.y, 0.0f});
  object.getComponent<ScreenRect>()->setSize(size);
  // The font takes 0.8 of the box height: on a screen 1000 pixels high the title's box is 50 and
  // its font size 40.
  if (Text* text = object.getComponent<Text>()) text->setFontSize(size.y * 0.8f);
}

void putButton(SceneObject& button, glm::vec2 at, glm::vec2 size) {
  put(button, at, size);
  // The label is a child of the button, so a zero offset keeps it in place whenever the button
  // moves.
  put(*button.find("Label"), {0.0f, 0.0f}, {size.x, size.y * 0.6f});
}

// Canvas coordinates are screen pixels: the panel is centred and covers the screen.
void layOut(SceneObject& panel, glm::vec2 screen) {
  put(panel, screen * 0.5f, screen);
  const float h = screen.y;
  put(*panel.find("Title"), {0.0f, h * 0.25f}, {screen.x, h * kTitleShare});
  put(*panel.find("Status"), {0.0f, 0.0f}, {screen.x, h * kStatusShare});
  const glm::vec2 buttonSize{screen.x * kButtonWidthShare, h * kButtonHeightShare};
  // At a height of 1000 the buttons are 60 high with centres 100 apart, which leaves a gap of 40.
  putButton(*panel.find("LearnMore"), {0.0f, -h * 0.2f}, buttonSize);
  putButton(*panel.find("Close"), {0.0f, -h * 0.3f}, buttonSize);
}
}  // namespace

AdScreen::AdScreen(World& world, const std::function<void()>& onClose, const std::function<void()>& onLearnMore)
    : world_(world) {
  SceneObject& root = world.createObject("RewardedVideoAd");
  world.keepAcrossLoads(root);
  root.addComponent<Canvas>().setSortOrder(kSortOrder);
  root_ = root;
  SceneObject& panel = part(world, root, "Screen");
  panel.addComponent<Image>(kBackdrop);
  line(world, panel, "Title", TextId::Advertisement);
  // Starts without text; showSecondsLeft and showWatchedToTheEnd fill it in.
  status_ = part(world, panel, "Status").addComponent<Text>();
  button(world, panel, "LearnMore", TextId::LearnMore, onLearnMore);
  panel.addComponent<ModalPanel>().closeButton = button(world, panel, "Close", TextId::Close, onClose);
  const ScreenShape screen = world.input().screenShape();
  layOut(panel, glm::vec2(screen.size));
  // The callback holds a reference to the panel, so it must not outlive it; the ScreenLayout sits
  // on that same object.
  panel.addComponent<ScreenLayout>(screen,
                                   [&panel](const ScreenShape& resized) { layOut(panel, glm::vec2(resized.size)); });
}

void AdScreen::showSecondsLeft(float seconds) {
  // Rounded up, so 4.2 seconds reads 5 and the last fraction of a second still reads 1.
  if (Text* status = status_.get()) status->follow(TextTable::formatted(TextId::AdEndsIn, std::ceil(seconds)));
}

void AdScreen::showWatchedToTheEnd() {
  if (Text* status = status_.get()) status->follow(TextTable::source(TextId::AdThanks));
}

void AdScreen::takeDown() {
  if (SceneObject* root = root_.get()) world_.destroy(*root);
}
