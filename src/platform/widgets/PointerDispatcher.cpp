/*
 * Turns each frame's touches and key events into calls on the widgets. Hit tests search one list
 * of rectangles in drawing order from the top down, leaving out what lies beneath the topmost
 * modal panel. The dispatcher remembers which widget each finger pressed, so that drags and the
 * release go there, then feeds the keyboard to the focused field and last finds the hovered
 * widget. Listeners may destroy widgets along the way, so widgets are kept by Handle and looked up
 * again after calls that run listeners.
 */
#include "platform/widgets/PointerDispatcher.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/QuotedText.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Selectable.h"

namespace {

struct Layer {
  const Canvas* canvas;
  std::vector<ScreenRect*> rects;
};

// Depth first, parents before children: later rects are drawn over earlier ones.
void collect(SceneObject& object, int layer, std::vector<Layer>& layers) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.getComponent<Canvas>()) {
    if (!canvas->enabled()) return;
    layers.push_back({canvas, {}});
    // An index and not a pointer, because a nested canvas grows the vector and may move its
    // elements. It is passed by value, so siblings of a nested canvas still go to the outer layer.
    layer = static_cast<int>(layers.size()) - 1;
  }
  if (layer >= 0) {
    if (ScreenRect* rect = object.getComponent<ScreenRect>())
      layers[static_cast<std::size_t>(layer)].rects.push_back(rect);
  }
  for (Transform* child : object.transform().children()) collect(child->sceneObject(), layer, layers);
}

bool catchesPointer(const SceneObject& object) {
  // Enabled is enough: a button that is not interactable still stops the touch from reaching what
  // lies under it.
  if (const Selectable* s = object.getComponent<Selectable>(); s && s->enabled()) return true;
  for (const Graphic* g : object.getComponents<Graphic>()) {
    if (g->enabled() && g->raycastTarget()) return true;
  }
  return false;
}

// The panel an object belongs to: the nearest shown modal panel at or above it.
ModalPanel* panelOf(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (ModalPanel* panel = t->sceneObject().getComponent<ModalPanel>(); panel && panel->enabled()) return panel;
  }
  return nullptr;
}

// The widget a touch on this object works: the nearest selectable at or above it, up to
// its canvas.
Selectable* owningWidget(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (Selectable* s = t->sceneObject().getComponent<Selectable>(); s && s->enabled()) return s;
    // Tested after the selectable, so one on the canvas object itself counts, while a touch on a
    // nested canvas never works a button on the canvas around it.
    if (t->sceneObject().getComponent<Canvas>()) break;
  }
  return nullptr;
}

// A panel's close button, if it takes the pointer.
Button* closeButtonOf(const ModalPanel* panel) {
  Button* close = panel ? panel->closeButton.get() : nullptr;
  return close && close->acceptsPointer() ? close : nullptr;
}

}  // namespace

std::vector<ScreenRect*> PointerDispatcher::rectsInDrawOrder() const {
  std::vector<Layer> layers;
  for (SceneObject* root : world_.rootObjects()) collect(*root, -1, layers);
  // Stable, so canvases of equal order keep tree order and a nested one lies over its parent. With
  // a1, a nested canvas holding b1, then a2, all of order 0, the result is a1, a2, b1: b1 is on
  // top although a2 comes later in the tree.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.canvas->sortOrder() < b.canvas->sortOrder(); });
  std::vector<ScreenRect*> ordered;
  for (const Layer& layer : layers) ordered.insert(ordered.end(), layer.rects.begin(), layer.rects.end());
  return ordered;
}

PointerDispatcher::Layering PointerDispatcher::layering() const {
  Layering layers;
  layers.rects = rectsInDrawOrder();
  // A panel's first rectangle comes before all of its own, and after those of every panel it
  // was laid over (a dialog opened from a screen is its child, or on a layer above it).
  for (std::size_t i = 0; i < layers.rects.size(); ++i) {
    ModalPanel* panel = panelOf(layers.rects[i]->sceneObject());
    // Only a panel's first rectangle moves the floor. For rectangles of no panel, P, P, Q, P,
    // where dialog Q is a child of P, the floor goes to 1, then to 3, and stays there at index 4,
    // so Q is topmost. The panel is appended after this search, which would otherwise find it
    // every time.
    if (panel && std::find(layers.panels.begin(), layers.panels.end(), panel) == layers.panels.end()) {
      layers.floor = i;
      layers.panel = panel;
    }
    layers.panels.push_back(panel);
  }
  return layers;
}

ModalPanel* PointerDispatcher::topmostPanel() const { return layering().panel; }

Selectable* PointerDispatcher::widgetAt(glm::vec2 point) const {
  const Layering layers = layering();
  for (std::size_t i = layers.rects.size(); i-- > 0;) {
    if (layers.beneath(i)) continue;
    const ScreenRect& rect = *layers.rects[i];
    if (!rect.enabled() || !catchesPointer(rect.sceneObject()) || !rect.contains(point)) continue;
    Selectable* widget = owningWidget(rect.sceneObject());
    return widget && widget->acceptsPointer() ? widget : nullptr;  // the top one decides
  }
  return nullptr;
}

void PointerDispatcher::dispatch() {
  const std::vector<Touch> touches = world_.input().touches();  // listeners may feed input
  for (const Touch& touch : touches) {
    auto held =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    switch (touch.phase) {
      case TouchPhase::Began: press(touch.fingerId, touch.position); break;
      case TouchPhase::Moved:
        // The drag goes to the widget first pressed, even once the finger has left it. A finger
        // that came down on no widget has no press, so sliding it onto a button does nothing.
        if (held != presses_.end()) {
          if (Selectable* widget = held->widget.get()) widget->pointerDrag(touch.position);
        }
        break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (held != presses_.end()) {
          // Copied because the erase ends the iterator, and erased first so that listeners run by
          // the release find this finger already gone. A cancelled touch still gets pointerUp, but
          // no click.
          const Press pressed = *held;
          presses_.erase(held);
          release(pressed, touch.position, touch.phase == TouchPhase::Ended);
        }
        break;
    }
  }
  deliverKeyboard();
  const std::optional<glm::vec2> hover = world_.input().hoverPosition();
  hovered_ = Handle<Selectable>(hover ? widgetAt(*hover) : nullptr);
}

const Selectable* PointerDispatcher::hoveredWidget() const { return hovered_.get(); }

bool PointerDispatcher::isHeld(const Selectable& widget) const {
  for (const Press& pressed : presses_) {
    if (pressed.widget.get() != &widget) continue;
    for (const Touch& touch : world_.input().touches()) {
      if (touch.fingerId == pressed.fingerId && widgetAt(touch.position) == &widget) return true;
    }
  }
  return false;
}

void PointerDispatcher::press(int fingerId, glm::vec2 point) {
  Selectable* widget = widgetAt(point);
  auto* field = dynamic_cast<InputField*>(widget);
  // Comes before the press is recorded, so the old field ends its edit first. A press on anything
  // but an input field passes null and takes the focus away.
  if (focused_.get() != field) focus(field);
  if (!widget) return;
  const Handle<Selectable> pressed(widget);
  presses_.push_back({fingerId, pressed});
  if (Selectable* w = pressed.get()) w->pointerDown(point);  // focus listeners may have removed it
}

void PointerDispatcher::release(Press pressed, glm::vec2 point, bool canClick) {
  Selectable* widget = pressed.widget.get();
  if (!widget) return;
  widget->pointerUp(point);
  widget = pressed.widget.get();
  // A click needs the finger to lift over the widget it pressed, and the widget must still be
  // there and on top after pointerUp.
  if (canClick && widget && widgetAt(point) == widget) widget->pointerClick();
}

void PointerDispatcher::deliverKeyboard() {
  InputField* field = focused_.get();
  if (!field) return;
  if (!field->acceptsPointer()) {  // hidden or disarmed while being edited
    focus(nullptr);
    return;
  }
  const Handle<InputField> target(field);
  const std::vector<KeyboardEvent> events = world_.input().keyboardEvents();  // listeners may feed input
  for (const KeyboardEvent& e : events) {
    InputField* f = target.get();
    if (!f || focused_ != target) return;  // a listener closed the field or moved the focus
    if (e.kind == KeyboardEvent::Kind::Text) {
      f->insertText(e.text);
    } else if (e.key == Key::Backspace) {
      f->eraseLastCharacter();
    } else if (e.key == Key::Return && e.kind == KeyboardEvent::Kind::Press) {
      f->submit();
    }
  }
}

InputField* PointerDispatcher::focusedField() const { return focused_.get(); }

void PointerDispatcher::focus(InputField* field) {
  const Handle<InputField> losing = focused_;
  // Set before endEdit, so its listeners already see the new focus and may move it again without
  // being overwritten.
  focused_ = Handle<InputField>(field);
  if (InputField* previous = losing.get(); previous && previous != field) previous->endEdit();
}

bool PointerDispatcher::canCloseTopmostPanel() const { return closeButtonOf(topmostPanel()) != nullptr; }

// False when no panel is shown or the topmost has no close button that takes the pointer; a panel
// lower down is not tried. Unlike clickPath, it does not note the click with the input.
bool PointerDispatcher::closeTopmostPanel() {
  Button* close = closeButtonOf(topmostPanel());
  if (!close) return false;
  const ScreenRect* rect = close->getComponent<ScreenRect>();
  click(*close, rect ? rect->screenCentre() : glm::vec2(close->transform().position()));
  return true;
}

void PointerDispatcher::clickPath(const std::string& path) {
  SceneObject* object = world_.find(path);
  if (!object) throw std::runtime_error(fmt::format("no object {}", QuotedText::of(path)));
  if (!object->activeInHierarchy()) throw std::runtime_error(fmt::format("{} is inactive", QuotedText::of(path)));
  if (!Canvas::isShown(*object))
    throw std::runtime_error(fmt::format("{} is not on a shown canvas", QuotedText::of(path)));
  // Looks on the object alone, not on its parents as a touch does, so the path must name the
  // widget and not its label.
  Selectable* widget = object->getComponent<Selectable>();
  if (!widget || !widget->enabled()) {
    throw std::runtime_error(fmt::format("{} has no button, slider or input field", QuotedText::of(path)));
  }
  if (!widget->interactable()) throw std::runtime_error(fmt::format("{} is not interactable", QuotedText::of(path)));
  const ScreenRect* rect = object->getComponent<ScreenRect>();
  const Layering layers = layering();
  const auto drawn = std::find(layers.rects.begin(), layers.rects.end(), rect);
  if (drawn != layers.rects.end() && layers.beneath(static_cast<std::size_t>(drawn - layers.rects.begin()))) {
    throw std::runtime_error(fmt::format("{} is beneath the panel {}", QuotedText::of(path),
                                         QuotedText::of(layers.panel->sceneObject().path())));
  }

  // Comes after all the checks, so a refused click is not noted.
  world_.input().noteClick(path);
  click(*widget, rect ? rect->screenCentre() : glm::vec2(object->transform().position()));
}

// Does the work of press and release without recording a press or testing what covers the point;
// the callers check that first. The last step asks acceptsPointer again, because listeners run by
// the earlier steps may have hidden or disarmed the widget.
void PointerDispatcher::click(Selectable& widget, glm::vec2 point) {
  const Handle<Selectable> target(&widget);
  auto* field = dynamic_cast<InputField*>(&widget);
  if (focused_.get() != field) focus(field);
  if (Selectable* w = target.get()) w->pointerDown(point);
  if (Selectable* w = target.get()) w->pointerUp(point);
  if (Selectable* w = target.get(); w && w->acceptsPointer()) w->pointerClick();
}
