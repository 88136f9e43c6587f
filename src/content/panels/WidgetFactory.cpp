/*
 * Creates each kind of widget as a world object with the components it needs, at a position local
 * to its parent. The constructor works out one scale and the layout size of the screen from the
 * real one; canvases apply that scale, so everything under them can be given in layout pixels. All
 * widgets pass through one placing step, then get a rectangle, a face where they have one, and
 * their behaviour. The world owns what is made, and callers get references to wire up.
 */
#include "content/panels/WidgetFactory.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "content/panels/CanvasFit.h"
#include "content/panels/MenuStyle.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace {
const glm::vec4 kButtonFace{0.16f, 0.42f, 0.78f, 1.0f};
const glm::vec4 kBarBack{0.1f, 0.1f, 0.14f, 1.0f};
const glm::vec4 kFieldFace{0.92f, 0.93f, 0.96f, 1.0f};
constexpr float kLabelShare = 0.45f;  // label height as a share of the button's
}  // namespace

// The smaller ratio wins, so the whole layout fits and the other direction gains room. For 1440 ×
// 3200 pixels the ratios are 1.33 and 1.67: the scale is 1.33 and the layout screen 1080 × 2400.
// The size is read once, here, and must not be zero, as the scale is a divisor.
WidgetFactory::WidgetFactory(World& world) : world_(world) {
  const glm::vec2 pixels(world.input().screenSize());
  scale_ = std::min(pixels.x / kLayoutSize.x, pixels.y / kLayoutSize.y);
  screen_ = pixels / scale_;
}

// A null parent makes an object without one, and the position then counts from the world's origin.
SceneObject& WidgetFactory::place(SceneObject* parent, const std::string& name, glm::vec2 position) {
  SceneObject& object = world_.createObject(name, parent ? &parent->transform() : nullptr);
  object.transform().setLocalPosition({position.x, position.y, 0.0f});
  return object;
}

Canvas& WidgetFactory::canvas(SceneObject* parent, const std::string& name, int sortOrder) {
  SceneObject& object = place(parent, name, {0.0f, 0.0f});
  object.transform().setLocalScale({scale_, scale_, 1.0f});
  // Multiplying by the scale gives back the real pixel size that this layout was made for.
  object.addComponent<CanvasFit>().laidOutFor(screen_ * scale_, scale_);
  Canvas& canvas = object.addComponent<Canvas>();
  canvas.setSortOrder(sortOrder);
  return canvas;
}

SceneObject& WidgetFactory::group(SceneObject& parent, const std::string& name, bool shown) {
  SceneObject& object = place(&parent, name, {0.0f, 0.0f});
  object.setActive(shown);
  return object;
}

SceneObject& WidgetFactory::panel(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                  glm::vec4 colour, bool shown) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  object.addComponent<Image>(colour);
  object.setActive(shown);
  return object;
}

Text& WidgetFactory::text(SceneObject& parent, const std::string& name, const std::string& line, glm::vec2 position,
                          glm::vec2 size, float fontSize) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  return object.addComponent<Text>(line, fontSize);
}

Text& WidgetFactory::hudText(SceneObject& parent, const std::string& name, const std::string& line, glm::vec2 position,
                             glm::vec2 size, float fontSize) {
  Text& made = text(parent, name, line, position, size, fontSize);
  made.setOutline(MenuStyle::kHudOutline);
  return made;
}

Button& WidgetFactory::button(SceneObject& parent, const std::string& name, const std::string& label,
                              glm::vec2 position, glm::vec2 size, float labelFont) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  object.addComponent<Image>(kButtonFace);
  Button& button = object.addComponent<Button>();
  // The button owns its own click sound, so callers add just the action and needn't play one.
  button.onClick.addListener(button, [] { AudioManager::PlayFeedback("Click"); });
  // A labelFont of 0 or less means the share of the height: a button 110 high gets a font of 49.5.
  text(object, "Label", label, {0.0f, 0.0f}, size, labelFont > 0.0f ? labelFont : size.y * kLabelShare);
  return button;
}

Slider& WidgetFactory::bar(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  object.addComponent<Image>(kBarBack);
  Slider& slider = object.addComponent<Slider>();
  slider.setInteractable(false);  // shows progress; not for the player to drag
  return slider;
}

// Built like a bar, but left draggable and with the range a new Slider has.
Slider& WidgetFactory::slider(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  object.addComponent<Image>(kBarBack);
  return object.addComponent<Slider>();
}

InputField& WidgetFactory::inputField(SceneObject& parent, const std::string& name, glm::vec2 position,
                                      glm::vec2 size) {
  SceneObject& object = place(&parent, name, position);
  object.addComponent<ScreenRect>(size);
  object.addComponent<Image>(kFieldFace);
  return object.addComponent<InputField>();
}
