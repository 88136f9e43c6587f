/*
 * Builds the demo scene in one pass, in the order its references need: the canvas with its counter
 * and button, the camera, the mover template, the director and last the gate. The director
 * receives the settings, the template and handles to the text and the button; the gate receives a
 * handle to the director. Widgets that depend on the screen's size are placed by small rules that
 * run again when it changes. No mover is created here, only the function that fills one in.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/DemoDirector.h"
#include "content/demo/DemoGate.h"
#include "content/demo/DemoMover.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScreenLayout.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Text.h"

namespace {
// World units on the play area (the X-Z plane), seen from a camera above it.
constexpr float kCameraHeight = 15.0f;
constexpr float kGateWidth = 9.0f;
constexpr float kGateThickness = 0.4f;
constexpr float kMoverRadius = 0.3f;

// Puts the object where `at` says on the screen, now and after every change of its size.
void keepPlaced(SceneObject& object, const ScreenShape& screen, glm::vec2 (*at)(glm::vec2 screen)) {
  // `at` is a plain function pointer, so the rules given to keepPlaced must be lambdas that
  // capture nothing.
  const auto place = [&object, at](const ScreenShape& shape) {
    object.transform().setPosition({at(glm::vec2(shape.size)), 0.0f});
  };
  place(screen);
  object.addComponent<ScreenLayout>(screen, place);
}
}  // namespace

void DemoScene::build(World& world) {
  const ScreenShape screen = world.input().screenShape();
  const DemoDirector::Settings settings;

  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();

  SceneObject& counter = world.createObject("Counter", &canvas.transform());
  // On a 1080 x 1920 screen this gives (540, 1840).
  keepPlaced(counter, screen, [](glm::vec2 size) { return glm::vec2{size.x * 0.5f, size.y - 80.0f}; });
  counter.addComponent<ScreenRect>(glm::vec2(800, 60));
  Text& counterText = counter.addComponent<Text>("", 40.0f);

  SceneObject& burst = world.createObject("Burst", &canvas.transform());
  keepPlaced(burst, screen, [](glm::vec2 size) { return glm::vec2{size.x - 160.0f, 120.0f}; });
  burst.addComponent<ScreenRect>(glm::vec2(240, 120));
  burst.addComponent<Image>(glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
  Button& burstButton = burst.addComponent<Button>();
  SceneObject& label = world.createObject("Label", &burst.transform());
  label.addComponent<ScreenRect>(glm::vec2(220, 100));
  label.addComponent<Text>("Burst", 44.0f);

  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0.0f, kCameraHeight, 0.0f});
  camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // looking straight down, screen up = +Z
  camera.addComponent<Camera>();

  // The settings are captured by value, since movers can be spawned after build has returned and
  // its local is gone. The mover's director is left unset, because the director is itself
  // constructed from this template; setDirector supplies it later.
  const TemplateRef mover = MakeTemplate("Mover", [settings](SceneObject& root) {
    root.addComponent<MeshRenderer>(std::vector<Material>{{"mover", {1.0f, 0.62f, 0.2f, 1.0f}}});
    root.addComponent<Rigidbody>();
    root.addComponent<SphereCollider>().setRadius(kMoverRadius);
    root.addComponent<DemoMover>(settings.moverSpeed, settings.moverLifetime);
  });
  DemoDirector& director = world.createObject("Demo").addComponent<DemoDirector>(
      settings, mover, Handle<Text>(counterText), Handle<Button>(burstButton));

  // Must come after the director, whose handle the gate takes when constructed.
  SceneObject& gate = world.createObject("Gate");
  gate.addComponent<MeshRenderer>(std::vector<Material>{{"gate", {0.3f, 0.85f, 0.45f, 0.5f}}});
  gate.addComponent<BoxCollider>().setSize({kGateWidth, 1.0f, kGateThickness});
  gate.addComponent<DemoGate>(Handle<DemoDirector>(director));
}
