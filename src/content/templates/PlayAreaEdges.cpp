/*
 * Switches off the zone layer's contacts with itself, shots and pickups for the whole physics
 * world, then hangs one box per edge under the rig, so that the edges travel with it.
 */
#include "content/templates/PlayAreaEdges.h"

#include <array>

#include <glm/glm.hpp>

#include "content/templates/Arsenal.h"
#include "content/templates/ChallengeStage.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/DestroyOnEdge.h"

namespace {
// Rig-local.
struct Edge {
  const char* name;
  glm::vec3 at;
  glm::vec3 size;
};
// The inner faces lie at x = -8 and 8 (9 less half the width of 2); along z the boxes run from -12
// to 14.
const std::array<Edge, 2> kSides{{{.name = "LeftEdge", .at = {-9.0f, 0.0f, 1.0f}, .size = {2.0f, 6.0f, 26.0f}},
                                  {.name = "RightEdge", .at = {9.0f, 0.0f, 1.0f}, .size = {2.0f, 6.0f, 26.0f}}}};

// Spans z from -12 to -10, level with the sides' lower ends; a width of 80 reaches x = 40 either
// way.
Edge bottom(float width) { return {.name = "BottomEdge", .at = {0.0f, 0.0f, -11.0f}, .size = {width, 6.0f, 2.0f}}; }

void add(World& world, SceneObject& rig, const Edge& e) {
  SceneObject& edge = world.createObject(e.name, &rig.transform());
  edge.setLayer(ChallengeStage::kZoneLayer);
  edge.transform().setLocalPosition(e.at);
  edge.addComponent<BoxCollider>().setSize(e.size);
  edge.addComponent<DestroyOnEdge>();
}
}  // namespace

void PlayAreaEdges::addTo(World& world, SceneObject& rig, float bottomWidth) {
  PhysicsWorld& physics = world.physics();
  physics.setLayerCollision(ChallengeStage::kZoneLayer, ChallengeStage::kZoneLayer, false);
  for (const int shots : Arsenal::kShotLayers) physics.setLayerCollision(ChallengeStage::kZoneLayer, shots, false);
  physics.setLayerCollision(ChallengeStage::kZoneLayer, Arsenal::kPickupLayer, false);
  add(world, rig, bottom(bottomWidth));
  for (const Edge& side : kSides) add(world, rig, side);
}
