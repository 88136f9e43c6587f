#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include <glm/vec2.hpp>

// A point or a size on the interface, in layout pixels (see WidgetFactory): fixed, or worked out
// from the screen's size (in layout pixels) for one that follows the screen's shape, and then
// worked out again whenever the screen changes size. Implicit from a plain point or rule, so
// that a call reads as the layout it gives.
class Anchored {
 public:
  using Rule = std::function<glm::vec2(glm::vec2 screen)>;

  Anchored(glm::vec2 fixed) : fixed_(fixed) {}
  Anchored(float x, float y) : fixed_(x, y) {}
  template <std::invocable<glm::vec2> F>
  Anchored(F rule) : rule_(std::move(rule)) {}

  bool followsScreen() const { return static_cast<bool>(rule_); }
  glm::vec2 on(glm::vec2 screen) const { return rule_ ? rule_(screen) : fixed_; }

  // Where a point lies relative to another (a child's place on a panel centred on the screen).
  friend Anchored operator-(const Anchored& point, const Anchored& origin);

 private:
  glm::vec2 fixed_{0.0f};
  Rule rule_;  // empty for a fixed one
};
