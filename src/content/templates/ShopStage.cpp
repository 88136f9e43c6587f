#include "content/templates/ShopStage.h"

#include <string>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/scenes/TopDownCamera.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "scenery/GentleMotion.h"
#include "shop/ShopManager.h"

namespace {
constexpr float kModelSpacing = 2.0f;
constexpr float kModelSize = 1.2f;
// Camera height, and the share of the half view height by which the stage's centre sits above
// the screen's: the menus' cards take the lower half.
constexpr float kCameraHeight = 6.5f;
constexpr float kStageRaise = 0.36f;

// The stage at rest is alive: the planes ride the air, each in its own time, the clouds drift
// to and fro and the island turns, all slowly enough that no step of theirs jumps.
const glm::vec3 kPlaneBob{0.0f, 0.08f, 0.035f};
constexpr float kPlaneBobSeconds = 4.0f;
constexpr float kPlaneBobShift = 0.37f;  // of a period, from one plane to the next
const glm::vec3 kCloudDrift{0.3f, 0.0f, 0.0f};
constexpr float kCloudDriftSeconds = 40.0f;
constexpr float kIslandTurnSpeed = 2.0f;  // degrees per second

const glm::vec4 kAsIs{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kCloudColour{1.0f, 1.0f, 1.0f, 0.85f};

void sway(SceneObject& object, glm::vec3 swing, float period, float phase) {
  GentleMotion& motion = object.addComponent<GentleMotion>();
  motion.swing = swing;
  motion.period = period;
  motion.phase = phase;
}

SceneObject& piece(World& world, SceneObject& parent, const std::string& name, const char* mesh,
                   const glm::vec4& colour, const glm::vec3& at, const glm::vec3& size) {
  SceneObject& object = world.createObject(name, &parent.transform());
  object.transform().setLocalPosition(at);
  object.transform().setLocalScale(size);
  object.addComponent<MeshRenderer>(std::vector<Material>{{mesh, colour}}).mesh = mesh;
  return object;
}

void frame(World& world) {
  SceneObject& camera = TopDownCamera::create(world);
  const float halfHeight = camera.getComponent<Camera>()->viewHalfHeight(kCameraHeight);
  // Moving the camera towards negative z lifts the stage's origin on the screen: a half height of
  // 5 puts the camera at z = -1.8. The half height is measured for height 0, where the planes
  // stand.
  camera.transform().setPosition({0.0f, kCameraHeight, -kStageRaise * halfHeight});
}
}  // namespace

void ShopStage::build(World& world, ShopManager& fresh) {
  ShopManager& shop = ShopManager::instance ? *ShopManager::instance : fresh;
  SceneObject& stage = world.createObject("ShopStage");
  SceneObject& planes = world.createObject("Planes", &stage.transform());
  shop.planes = planes;
  for (std::size_t i = 0; i < shop.planesDB.size(); ++i) {
    SceneObject& model = piece(world, planes, "Plane" + std::to_string(i), MeshLibrary::planeMesh(i), kAsIs,
                               {kModelSpacing * static_cast<float>(i), 0.0f, 0.0f}, glm::vec3(kModelSize));
    shop.planesDB[i].planeModel = model;
    sway(model, kPlaneBob, kPlaneBobSeconds, kPlaneBobShift * static_cast<float>(i));
  }
  SceneObject& scenery = world.createObject("Scenery", &stage.transform());
  shop.stageModels = scenery;
  piece(world, scenery, "Island", MeshLibrary::kIsland, kAsIs, {0.5f, -4.0f, -1.0f}, {3.4f, 1.2f, 3.4f})
      .addComponent<GentleMotion>()
      .turnSpeed = kIslandTurnSpeed;
  sway(piece(world, scenery, "CloudLeft", MeshLibrary::kCloud, kCloudColour, {-1.9f, -1.5f, 1.6f}, {1.5f, 0.5f, 1.0f}),
       kCloudDrift, kCloudDriftSeconds, 0.0f);
  sway(piece(world, scenery, "CloudRight", MeshLibrary::kCloud, kCloudColour, {1.7f, -2.0f, -2.4f}, {1.8f, 0.6f, 1.2f}),
       kCloudDrift, kCloudDriftSeconds, 0.5f);  // the other way
  frame(world);
}
