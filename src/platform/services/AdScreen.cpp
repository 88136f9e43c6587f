/*
 * Builds a full-screen advertisement panel from canvas widgets: a title, a status line and two
 * buttons. The constructor lays everything out under one root object and hands the buttons their
 * callbacks; later calls only rewrite the status text or destroy the root. Neither button closes
 * the screen by itself: that takes a call to takeDown.
 */
#include "platform/services/AdScreen.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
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

// Every widget here starts as an object from this helper, with `at` as its local position under
// the parent.
SceneObject& place(World& world, SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
  SceneObject& object = world.createObject(name, &parent.transform());
  object.transform().setLocalPosition({at.x, at.y, 0.0f});
  object.addComponent<ScreenRect>(size);
  return object;
}

// The text is 0.8 of its strip's height: on a screen 1000 high the title strip is 50 and its text
// 40.
Text& line(World& world, SceneObject& parent, const char* name, const std::string& text, glm::vec2 at, glm::vec2 size) {
  return place(world, parent, name, at, size).addComponent<Text>(text, size.y * 0.8f);
}

void button(World& world, SceneObject& parent, const char* name, const char* label, glm::vec2 at, glm::vec2 size,
            const std::function<void()>& onClick) {
  SceneObject& object = place(world, parent, name, at, size);
  object.addComponent<Image>(kButtonFace);
  object.addComponent<Button>().onClick.addListener(onClick);
  // A child of the button, so its zero offset is relative to the button itself.
  line(world, object, "Label", label, {0.0f, 0.0f}, {size.x, size.y * 0.6f});
}
}  // namespace

AdScreen::AdScreen(World& world, const std::function<void()>& onClose, const std::function<void()>& onLearnMore)
    : world_(world) {
  // Read once: all sizes below derive from it and are not worked out again if the screen changes.
  const glm::vec2 screen(world.input().screenSize());
  SceneObject& root = world.createObject("RewardedVideoAd");
  world.keepAcrossLoads(root);
  root.addComponent<Canvas>().setSortOrder(kSortOrder);
  // The root and the status text are held through handles that are checked at each use, since
  // either object may be gone by then.
  root_ = root;
  // Canvas coordinates are screen pixels: the panel is centred and covers the screen.
  SceneObject& panel = place(world, root, "Screen", screen * 0.5f, screen);
  panel.addComponent<Image>(kBackdrop);
  const float h = screen.y;
  line(world, panel, "Title", "Advertisement", {0.0f, h * 0.25f}, {screen.x, h * kTitleShare});
  // Empty until the first call that sets a status.
  status_ = line(world, panel, "Status", "", {0.0f, 0.0f}, {screen.x, h * kStatusShare});
  const glm::vec2 buttonSize{screen.x * kButtonWidthShare, h * kButtonHeightShare};
  button(world, panel, "LearnMore", "Learn more", {0.0f, -h * 0.2f}, buttonSize, onLearnMore);
  button(world, panel, "Close", "Close", {0.0f, -h * 0.3f}, buttonSize, onClose);
}

void AdScreen::showSecondsLeft(float seconds) {
  // Rounded up, so 4.2 shows as 5 and 0 appears only once no time is left.
  if (Text* status = status_.get()) status->setText(fmt::format("Ends in {} s", std::ceil(seconds)));
}

void AdScreen::showWatchedToTheEnd() {
  if (Text* status = status_.get()) status->setText("Thanks for watching");
}

void AdScreen::takeDown() {
  if (SceneObject* root = root_.get()) world_.destroy(*root);
}
