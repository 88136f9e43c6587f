#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/widgets/Button.h"

class Canvas;
class InputField;
class SceneObject;
class Slider;
class Text;
class World;

// Makes the interface's widgets. The interface is laid out for a portrait phone of 1080 × 1920
// pixels: each canvas is scaled so that this layout fits the real screen whole, and
// everything on it is placed in layout pixels, local to its parent (x right, y up). The
// layout's screen keeps the real one's shape, so points given by fractions of it stay anchored.
class WidgetFactory {
 public:
  static constexpr glm::vec2 kLayoutSize{1080.0f, 1920.0f};

  explicit WidgetFactory(World& world);

  // The screen in layout pixels.
  glm::vec2 screen() const { return screen_; }
  // A point given as fractions of the screen (0, 0 bottom left; 1, 1 top right).
  glm::vec2 at(float fractionX, float fractionY) const { return screen() * glm::vec2(fractionX, fractionY); }

  Canvas& canvas(SceneObject* parent, const std::string& name, int sortOrder);
  // An object that only groups widgets (a panel without a face).
  SceneObject& group(SceneObject& parent, const std::string& name, bool shown = true);
  // A filled rectangle that also keeps touches from what lies below it.
  SceneObject& panel(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                     bool shown = true);
  Text& text(SceneObject& parent, const std::string& name, const std::string& line, glm::vec2 position, glm::vec2 size,
             float fontSize);
  // A text over the play field: outlined in dark, so that it reads on roads, fields and roofs alike.
  Text& hudText(SceneObject& parent, const std::string& name, const std::string& line, glm::vec2 position,
                glm::vec2 size, float fontSize);
  // A face with a "Label" child; the label's font is a share of the height unless given.
  Button& button(SceneObject& parent, const std::string& name, const std::string& label, glm::vec2 position,
                 glm::vec2 size, float labelFont = 0.0f);
  // A bar that shows a value.
  Slider& bar(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size);
  // A bar the player drags, from 0 to 1.
  Slider& slider(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size);
  // A one-line text box on a light face.
  InputField& inputField(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size);

  // Runs `action` on `owner` at each click; the listener goes with its owner.
  template <class Owner>
  static void onClick(Button& button, Owner& owner, std::function<void(Owner&)> action) {
    button.onClick.addListener(owner, [&owner, action] { action(owner); });
  }

 private:
  SceneObject& place(SceneObject* parent, const std::string& name, glm::vec2 position);

  World& world_;
  float scale_;  // screen pixels per layout pixel
  glm::vec2 screen_;
};
