#pragma once

#include <string>

#include <glm/glm.hpp>

class Button;
class Canvas;
class SceneObject;
class Slider;
class Text;
class World;

// Makes the interface's widgets. Positions are local to the parent, in pixels (x right, y up);
// objects directly on a canvas at the origin are placed in screen pixels.
class WidgetFactory {
 public:
  explicit WidgetFactory(World& world) : world_(world) {}

  glm::vec2 screen() const;
  // A point given as fractions of the screen (0, 0 bottom left; 1, 1 top right).
  glm::vec2 at(float fractionX, float fractionY) const { return screen() * glm::vec2(fractionX, fractionY); }

  Canvas& canvas(SceneObject* parent, const std::string& name, int sortOrder);
  // An object that only groups widgets (a panel without a face).
  SceneObject& group(SceneObject& parent, const std::string& name, bool shown = true);
  // A filled rectangle that also keeps touches from what lies below it.
  SceneObject& panel(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                     glm::vec4 colour, bool shown = true);
  Text& text(SceneObject& parent, const std::string& name, const std::string& line, glm::vec2 position,
             glm::vec2 size, float fontSize);
  // A face with a "Label" child.
  Button& button(SceneObject& parent, const std::string& name, const std::string& label, glm::vec2 position,
                 glm::vec2 size);
  Slider& bar(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size);

 private:
  SceneObject& place(SceneObject* parent, const std::string& name, glm::vec2 position);

  World& world_;
};
