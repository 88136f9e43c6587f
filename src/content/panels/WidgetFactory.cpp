/*
 * Builds interface widgets as world objects and keeps their layout fitted to the screen's safe
 * part. The constructor reads the screen's shape once; place() and rect() then resolve Anchored
 * positions and sizes to layout pixels, and where one follows the screen, follow() puts a
 * ScreenLayout on the object to work it out again. The widget methods add components to the
 * objects these two prepare, and the TextId overloads call the string ones before they bind the
 * text to the table.
 */
#include "content/panels/WidgetFactory.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "content/panels/MenuStyle.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScreenLayout.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace {
const glm::vec4 kButtonFace{0.16f, 0.42f, 0.78f, 1.0f};
const glm::vec4 kBarBack{0.1f, 0.1f, 0.14f, 1.0f};
const glm::vec4 kFieldFace{0.92f, 0.93f, 0.96f, 1.0f};
}  // namespace

WidgetFactory::WidgetFactory(World& world)
    : world_(world), shape_(world.input().screenShape()), screen_(layoutScreen(glm::vec2(shape_.safeSize()))) {}

// The smaller ratio wins, so the whole layout fits and the spare length goes to the other axis. A
// 720 × 1600 screen gives min(0.667, 0.833) = 0.667, and layoutScreen() turns it into 1080 × 2400
// layout pixels.
float WidgetFactory::scaleFor(glm::vec2 pixels) { return std::min(pixels.x / kLayoutSize.x, pixels.y / kLayoutSize.y); }

// The offset is added after the fractions are applied: (0, 1) with offset (260, -80) on a 1080 ×
// 1920 layout is (260, 1840).
Anchored WidgetFactory::at(glm::vec2 fractions, glm::vec2 offset) {
  return [fractions, offset](glm::vec2 screen) { return screen * fractions + offset; };
}

Anchored WidgetFactory::whole() {
  return [](glm::vec2 screen) { return screen; };
}

Anchored WidgetFactory::across(float height) {
  return [height](glm::vec2 screen) { return glm::vec2{screen.x, height}; };
}

void WidgetFactory::follow(SceneObject& object, std::function<void(glm::vec2 screen)> layOut) {
  // Runs before the move below empties `layOut`. The stored callback works from the shape it is
  // given and holds nothing of the factory, which may be a local that is gone by the next change
  // of size.
  layOut(screen_);
  object.addComponent<ScreenLayout>(shape_, [layOut = std::move(layOut)](const ScreenShape& shape) {
    layOut(layoutScreen(glm::vec2(shape.safeSize())));
  });
}

SceneObject& WidgetFactory::place(SceneObject* parent, const std::string& name, const Anchored& position) {
  SceneObject& object = world_.createObject(name, parent ? &parent->transform() : nullptr);
  Transform& transform = object.transform();
  if (position.followsScreen()) {
    follow(object, [&transform, position](glm::vec2 screen) {
      const glm::vec2 at = position.on(screen);
      transform.setLocalPosition({at.x, at.y, 0.0f});
    });
  } else {
    const glm::vec2 at = position.on(screen_);
    transform.setLocalPosition({at.x, at.y, 0.0f});
  }
  return object;
}

// An object whose place and size both follow the screen carries two ScreenLayout components, one
// from place() and one from here.
ScreenRect& WidgetFactory::rect(SceneObject& object, const Anchored& size) {
  ScreenRect& made = object.addComponent<ScreenRect>(size.on(screen_));
  if (size.followsScreen()) follow(object, [&made, size](glm::vec2 screen) { made.setSize(size.on(screen)); });
  return made;
}

// place() puts the canvas at the origin, and fitTo then moves it to the safe part's corner and
// scales it. This uses ScreenLayout directly instead of follow() because it needs the safe origin
// and size in real pixels. Both are set as local values, so a parent with a scale of its own would
// distort the fit.
Canvas& WidgetFactory::canvas(SceneObject* parent, const std::string& name, int sortOrder) {
  SceneObject& object = place(parent, name, {0.0f, 0.0f});
  Transform& transform = object.transform();
  // The interface's layout pixels cover the screen's safe part.
  const auto fitTo = [&transform](const ScreenShape& shape) {
    const float scale = scaleFor(glm::vec2(shape.safeSize()));
    const glm::vec2 origin(shape.safeOrigin());
    transform.setLocalPosition({origin.x, origin.y, 0.0f});
    transform.setLocalScale({scale, scale, 1.0f});
  };
  fitTo(shape_);
  object.addComponent<ScreenLayout>(shape_, fitTo);
  Canvas& canvas = object.addComponent<Canvas>();
  canvas.setSortOrder(sortOrder);
  return canvas;
}

SceneObject& WidgetFactory::group(SceneObject& parent, const std::string& name, bool shown, const Anchored& position) {
  SceneObject& object = place(&parent, name, position);
  object.setActive(shown);
  return object;
}

ModalPanel& WidgetFactory::makePopup(SceneObject& panel) {
  panel.addComponent<Canvas>().setSortOrder(MenuStyle::kPopupLayer);
  return panel.addComponent<ModalPanel>();
}

SceneObject& WidgetFactory::panel(SceneObject& parent, const std::string& name, const Anchored& position,
                                  const Anchored& size, glm::vec4 colour, bool shown) {
  SceneObject& object = place(&parent, name, position);
  rect(object, size);
  object.addComponent<Image>(colour);
  object.setActive(shown);
  return object;
}

Text& WidgetFactory::text(SceneObject& parent, const std::string& name, const std::string& line,
                          const Anchored& position, const Anchored& size, float fontSize) {
  SceneObject& object = place(&parent, name, position);
  rect(object, size);
  return object.addComponent<Text>(line, fontSize);
}

Text& WidgetFactory::text(SceneObject& parent, const std::string& name, TextId line, const Anchored& position,
                          const Anchored& size, float fontSize) {
  // The explicit std::string() selects the string overload; the text starts empty and takes its
  // line from the table's source.
  Text& made = text(parent, name, std::string(), position, size, fontSize);
  made.follow(TextTable::source(line));
  return made;
}

Text& WidgetFactory::hudText(SceneObject& parent, const std::string& name, TextId line, const Anchored& position,
                             const Anchored& size, float fontSize) {
  Text& made = hudText(parent, name, std::string(), position, size, fontSize);
  made.follow(TextTable::source(line));
  return made;
}

Text& WidgetFactory::hudText(SceneObject& parent, const std::string& name, const std::string& line,
                             const Anchored& position, const Anchored& size, float fontSize) {
  Text& made = text(parent, name, line, position, size, fontSize);
  made.setOutline(MenuStyle::kHudOutline);
  return made;
}

// The label covers the whole face, and its font is a share of the button's height: 140 high at the
// default share of 0.45 gives 63. The click sound is a listener owned by the button itself, apart
// from the actions callers add.
Button& WidgetFactory::button(SceneObject& parent, const std::string& name, const std::string& label,
                              const Anchored& position, const Anchored& size, float labelShare) {
  SceneObject& object = place(&parent, name, position);
  rect(object, size);
  object.addComponent<Image>(kButtonFace);
  Button& button = object.addComponent<Button>();
  button.onClick.addListener(button, [] { AudioManager::PlayFeedback("Click"); });
  Text& text = this->text(object, "Label", label, {0.0f, 0.0f}, size, size.on(screen_).y * labelShare);
  // The label's rectangle follows the screen through rect(), but the font size is a plain number
  // worked out once, so it needs a callback of its own.
  if (size.followsScreen()) {
    follow(text.sceneObject(),
           [&text, size, labelShare](glm::vec2 screen) { text.setFontSize(size.on(screen).y * labelShare); });
  }
  return button;
}

Button& WidgetFactory::button(SceneObject& parent, const std::string& name, TextId label, const Anchored& position,
                              const Anchored& size, float labelShare) {
  Button& made = button(parent, name, std::string(), position, size, labelShare);
  labelOf(made).follow(TextTable::source(label));
  return made;
}

// Finds the label by the child name that button() gives it, so the two must keep the same name.
Text& WidgetFactory::labelOf(Button& button) { return *button.sceneObject().find("Label")->getComponent<Text>(); }

Slider& WidgetFactory::bar(SceneObject& parent, const std::string& name, const Anchored& position,
                           const Anchored& size) {
  Slider& slider = this->slider(parent, name, position, size);
  slider.setInteractable(false);  // shows progress; not for the player to drag
  return slider;
}

Slider& WidgetFactory::slider(SceneObject& parent, const std::string& name, const Anchored& position,
                              const Anchored& size) {
  SceneObject& object = place(&parent, name, position);
  rect(object, size);
  object.addComponent<Image>(kBarBack);
  return object.addComponent<Slider>();
}

InputField& WidgetFactory::inputField(SceneObject& parent, const std::string& name, const Anchored& position,
                                      const Anchored& size) {
  SceneObject& object = place(&parent, name, position);
  rect(object, size);
  object.addComponent<Image>(kFieldFace);
  return object.addComponent<InputField>();
}
