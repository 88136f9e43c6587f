#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"

class InputField;
class ModalPanel;
class ScreenRect;
class Selectable;
class World;

// Turns this frame's touches into widget events. The world runs it once per frame, right
// after input refresh and scene loads and before physics steps:
//   - a Began touch presses the topmost widget under it if that widget accepts the pointer
//     (a pointer-catching graphic or a non-interactable widget on top swallows the touch),
//     and never one drawn beneath the topmost shown modal panel;
//   - while the finger is held the pressed widget gets drags (sliders follow the finger);
//   - when the finger ends the pressed widget gets its release, then its click if the
//     finger was lifted over that same widget and it still accepts the pointer;
//   - the focused input field takes the frame's typed text, Backspace (and its repeats) and
//     Return, in the order they came;
//   - a resting mouse hovers over the widget that a touch at its place would press.
// Pressing anything but the focused field ends its edit. Listeners may change the scene
// at any point; every step re-finds its widget through a handle.
class PointerDispatcher {
 public:
  explicit PointerDispatcher(World& world) : world_(world) {}

  void dispatch();

  // The widget that a touch at this point would press, or null.
  Selectable* widgetAt(glm::vec2 screenPoint) const;
  // The widget the mouse hovers over this frame, or null.
  const Selectable* hoveredWidget() const;
  // Whether a finger that pressed this widget is still down over it, so that lifting it now
  // would click.
  bool isHeld(const Selectable& widget) const;
  // Every shown widget rectangle, bottom first (canvases by sort order, then hierarchy order),
  // each with the panel it belongs to (the nearest shown modal panel at or above it, or null),
  // and the topmost panel with the place of its first rectangle.
  struct Layering {
    std::vector<ScreenRect*> rects;
    std::vector<ModalPanel*> panels;
    std::size_t floor = 0;
    ModalPanel* panel = nullptr;
    // Drawn before the topmost panel, or on a panel beneath it: takes no touch.
    bool beneath(std::size_t index) const {
      return index < floor || (panels[index] != nullptr && panels[index] != panel);
    }
  };
  Layering layering() const;

  // The shown modal panel drawn over every other one (the one whose first rectangle is drawn
  // last), or null when none is shown.
  ModalPanel* topmostPanel() const;
  // Whether the topmost panel has a close button that takes the pointer.
  bool canCloseTopmostPanel() const;
  // Clicks the topmost panel's close button as a finger would; false, doing nothing, when it
  // cannot (see canCloseTopmostPanel).
  bool closeTopmostPanel();

  // Clicks the widget at this object path as a finger would (press, release, click at the
  // centre of its rectangle). Throws std::runtime_error, saying why, when there is no such
  // object, it is inactive or hidden, has no widget, its widget is not interactable, or it
  // lies beneath the topmost modal panel.
  void clickPath(const std::string& path);

  InputField* focusedField() const;
  void focus(InputField* field);  // null clears the focus; ends the edit of the field losing it

 private:
  struct Press {
    int fingerId;
    Handle<Selectable> widget;
  };
  std::vector<ScreenRect*> rectsInDrawOrder() const;
  void click(Selectable& widget, glm::vec2 point);
  void press(int fingerId, glm::vec2 point);
  void release(Press pressed, glm::vec2 point, bool canClick);
  void deliverKeyboard();

  World& world_;
  std::vector<Press> presses_;
  Handle<InputField> focused_;
  Handle<Selectable> hovered_;
};
