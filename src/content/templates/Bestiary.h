#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Template.h"

// The monsters of the game as templates. A copy waits switched off, monster and weapon alike,
// until an activation zone wakes it: tagged "Enemy", it carries its model and look, a body,
// a trigger sphere, the command-driven monster, an inactive death effect "Explosion" and a
// weapon "Gun" ahead of its nose. Monsters face their own +Z: placed turned by 180 degrees they
// fly and fire down the screen toward the plane.
class Bestiary {
 public:
  // Placed turned by this, a monster faces down the screen toward the plane.
  inline static const glm::quat kFacingThePlane = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));

  // Small and quick: flies straight at the plane, one bullet at a time.
  static TemplateRef drone();
  // Weaves left and right, firing fans of three.
  static TemplateRef fighter();
  // Heavy and slow, lingering on the screen of a cruising stage while rows of tracking missiles go out.
  static TemplateRef bomber();
  // Flies circles, firing rings of nine.
  static TemplateRef saucer();

  // The kinds by the names stage files give them ("drone", "fighter", "bomber", "saucer"), in that
  // order; null for any other name.
  static const std::vector<std::string>& kindNames();
  static TemplateRef named(const std::string& kind);

  // A monster turned to face the plane, for spawners that create a template with its own
  // rotation.
  static TemplateRef facingThePlane(const TemplateRef& monster);
  // Facing the plane, its monster and weapon switched on: it flies and fires from its first
  // frame, for a spawner that runs its monsters as their template is authored.
  static TemplateRef flyingAtOnce(const TemplateRef& monster);
};
