#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "content/panels/Anchored.h"
#include "platform/input/ScreenShape.h"
#include "platform/services/TextId.h"
#include "platform/widgets/Button.h"

class Canvas;
class InputField;
class ModalPanel;
class SceneObject;
class ScreenRect;
class Slider;
class Text;
class World;

// Makes the interface's widgets. The interface is laid out for a portrait phone of 1080 × 1920
// pixels: each canvas is scaled so that this layout fits the real screen whole, and
// everything on it is placed in layout pixels, local to its parent (x right, y up). The
// layout's screen keeps the real one's shape, so points given by fractions of it stay anchored.
// Places and sizes that follow the screen (see Anchored) are worked out again at every change
// of the screen's size, as a fresh start at that size works them out.
class WidgetFactory {
 public:
  static constexpr glm::vec2 kLayoutSize{1080.0f, 1920.0f};

  explicit WidgetFactory(World& world);

  // Screen pixels per layout pixel on a screen of `pixels`, and that screen in layout pixels.
  static float scaleFor(glm::vec2 pixels);
  static glm::vec2 layoutScreen(glm::vec2 pixels) { return pixels / scaleFor(pixels); }

  // A point given as fractions of the screen (0, 0 bottom left; 1, 1 top right), and one that
  // lies `offset` layout pixels from such a point.
  static Anchored at(float fractionX, float fractionY) { return at({fractionX, fractionY}, {0.0f, 0.0f}); }
  static Anchored at(glm::vec2 fractions, glm::vec2 offset);
  // The screen's size, for a panel over all of it; its width at a fixed height.
  static Anchored whole();
  static Anchored across(float height);

  // Runs `layOut` with the screen in layout pixels now and again at each change of the screen's
  // size; it goes with the object, and may only touch the object and what the object owns.
  void follow(SceneObject& object, std::function<void(glm::vec2 screen)> layOut);

  Canvas& canvas(SceneObject* parent, const std::string& name, int sortOrder);
  // An object that only groups widgets (a panel without a face).
  SceneObject& group(SceneObject& parent, const std::string& name, bool shown = true,
                     const Anchored& position = {0.0f, 0.0f});
  // Makes a panel a popup: drawn on the popup layer, over the menu bar, and modal (see
  // ModalPanel); its close button is for the caller to set.
  static ModalPanel& makePopup(SceneObject& panel);
  // A filled rectangle that also keeps touches from what lies below it.
  SceneObject& panel(SceneObject& parent, const std::string& name, const Anchored& position, const Anchored& size,
                     glm::vec4 colour, bool shown = true);
  // A text of its own (a number, a name), or a line of the text table, which follows the language.
  Text& text(SceneObject& parent, const std::string& name, const std::string& line, const Anchored& position,
             const Anchored& size, float fontSize);
  Text& text(SceneObject& parent, const std::string& name, TextId line, const Anchored& position, const Anchored& size,
             float fontSize);
  // A text over the play field: outlined in dark, so that it reads on roads, fields and roofs alike.
  Text& hudText(SceneObject& parent, const std::string& name, const std::string& line, const Anchored& position,
                const Anchored& size, float fontSize);
  Text& hudText(SceneObject& parent, const std::string& name, TextId line, const Anchored& position,
                const Anchored& size, float fontSize);
  // A face with a "Label" child, whose font is this share of the button's height.
  static constexpr float kLabelShare = 0.45f;
  Button& button(SceneObject& parent, const std::string& name, const std::string& label, const Anchored& position,
                 const Anchored& size, float labelShare = kLabelShare);
  Button& button(SceneObject& parent, const std::string& name, TextId label, const Anchored& position,
                 const Anchored& size, float labelShare = kLabelShare);
  // A button's label.
  static Text& labelOf(Button& button);
  // A bar that shows a value.
  Slider& bar(SceneObject& parent, const std::string& name, const Anchored& position, const Anchored& size);
  // A bar the player drags, from 0 to 1.
  Slider& slider(SceneObject& parent, const std::string& name, const Anchored& position, const Anchored& size);
  // A one-line text box on a light face.
  InputField& inputField(SceneObject& parent, const std::string& name, const Anchored& position, const Anchored& size);

  // Runs `action` on `owner` at each click; the listener goes with its owner.
  template <class Owner>
  static void onClick(Button& button, Owner& owner, std::function<void(Owner&)> action) {
    button.onClick.addListener(owner, [&owner, action] { action(owner); });
  }

 private:
  SceneObject& place(SceneObject* parent, const std::string& name, const Anchored& position);
  ScreenRect& rect(SceneObject& object, const Anchored& size);

  World& world_;
  ScreenShape shape_;  // the screen as built for
  glm::vec2 screen_;   // its safe part in layout pixels
};
