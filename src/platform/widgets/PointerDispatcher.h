#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"

class InputField;
class ScreenRect;
class Selectable;
class World;

// Turns this frame's touches into widget events. The world runs it once per frame, right
// after input refresh and scene loads and before physics steps:
//   - a Began touch presses the topmost widget under it if that widget accepts the pointer
//     (a pointer-catching graphic or a non-interactable widget on top swallows the touch);
//   - while the finger is held the pressed widget gets drags (sliders follow the finger);
//   - when the finger ends the pressed widget gets its release, then its click if the
//     finger was lifted over that same widget and it still accepts the pointer;
//   - the focused input field takes the frame's typed text, Backspace (and its repeats) and
//     Return, in the order they came.
// Pressing anything but the focused field ends its edit. Listeners may change the scene
// at any point; every step re-finds its widget through a handle.
class PointerDispatcher {
 public:
  explicit PointerDispatcher(World& world) : world_(world) {}

  void dispatch();

  // The widget that a touch at this point would press, or null.
  Selectable* widgetAt(glm::vec2 screenPoint) const;
  // Every shown widget rectangle, bottom first: canvases by sort order, then hierarchy order.
  std::vector<ScreenRect*> rectsInDrawOrder() const;

  // Clicks the widget at this object path as a finger would (press, release, click at the
  // centre of its rectangle). Throws std::runtime_error, saying why, when there is no such
  // object, it is inactive or hidden, has no widget, or its widget is not interactable.
  void clickPath(const std::string& path);

  InputField* focusedField() const;
  void focus(InputField* field);  // null clears the focus; ends the edit of the field losing it

 private:
  struct Press {
    int fingerId;
    Handle<Selectable> widget;
  };

  void press(int fingerId, glm::vec2 point);
  void release(Press pressed, glm::vec2 point, bool canClick);
  void deliverKeyboard();

  World& world_;
  std::vector<Press> presses_;
  Handle<InputField> focused_;
};
