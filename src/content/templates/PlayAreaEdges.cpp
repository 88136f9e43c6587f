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
struct Edge {
  const char* name;
  glm::vec3 at;  // rig-local
  glm::vec3 size;
};
const std::array<Edge, 3> kEdges{{{.name = "BottomEdge", .at = {0.0f, 0.0f, -11.0f}, .size = {80.0f, 6.0f, 2.0f}},
                                  {.name = "LeftEdge", .at = {-9.0f, 0.0f, 1.0f}, .size = {2.0f, 6.0f, 26.0f}},
                                  {.name = "RightEdge", .at = {9.0f, 0.0f, 1.0f}, .size = {2.0f, 6.0f, 26.0f}}}};
}  // namespace

void PlayAreaEdges::addTo(World& world, SceneObject& rig) {
  PhysicsWorld& physics = world.physics();
  physics.setLayerCollision(ChallengeStage::kZoneLayer, ChallengeStage::kZoneLayer, false);
  for (const int shots : Arsenal::kShotLayers) physics.setLayerCollision(ChallengeStage::kZoneLayer, shots, false);
  physics.setLayerCollision(ChallengeStage::kZoneLayer, Arsenal::kPickupLayer, false);
  for (const Edge& e : kEdges) {
    SceneObject& edge = world.createObject(e.name, &rig.transform());
    edge.setLayer(ChallengeStage::kZoneLayer);
    edge.transform().setLocalPosition(e.at);
    edge.addComponent<BoxCollider>().setSize(e.size);
    edge.addComponent<DestroyOnEdge>();
  }
}
