/*
 * Lays out the demo from the screen's pixel size, which is read once, so positions do not follow a
 * later resize. The counter and the button come first because the director takes handles to them,
 * along with the mover template and the settings. The gate comes last because it needs a handle to
 * the director. No mover is placed here, only the template for them is made.
 */
#include "content/DemoScene.h"

#include "content/DemoDirector.h"
#include "content/DemoGate.h"
#include "content/DemoMover.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/ScreenRect.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {
constexpr float kGateHeight = 800.0f;  // pixels from the bottom; movers cross it well within their life
constexpr float kGateThickness = 40.0f;
constexpr float kMoverSize = 40.0f;
}  // namespace

void DemoScene::build(World& world) {
  const glm::vec2 screen = world.input().screenSize();
  const DemoDirector::Settings settings;

  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();

  SceneObject& counter = world.createObject("Counter", &canvas.transform());
  // Centred, 80 pixels below the top edge: on a 1080 by 1920 screen this is (540, 1840).
  counter.transform().setPosition({screen.x * 0.5f, screen.y - 80.0f, 0.0f});
  counter.addComponent<ScreenRect>(glm::vec2(800, 60));
  Text& counterText = counter.addComponent<Text>("", 40.0f);

  SceneObject& burst = world.createObject("Burst", &canvas.transform());
  burst.transform().setPosition({screen.x - 160.0f, 120.0f, 0.0f});
  burst.addComponent<ScreenRect>(glm::vec2(240, 120));
  burst.addComponent<Image>(glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
  Button& burstButton = burst.addComponent<Button>();
  SceneObject& label = world.createObject("Label", &burst.transform());
  label.addComponent<ScreenRect>(glm::vec2(220, 100));
  label.addComponent<Text>("Burst", 44.0f);

  // The settings are captured by value, so the builder stays valid if it runs after this
  // function's locals are gone.
  const TemplateRef mover = MakeTemplate("Mover", [settings](SceneObject& root) {
    root.addComponent<ScreenRect>(glm::vec2(kMoverSize));
    root.addComponent<Rigidbody>();
    // Half of the 40-pixel side gives a radius of 20: the sphere touches the square's edges and
    // leaves its corners out.
    root.addComponent<SphereCollider>().setRadius(kMoverSize * 0.5f);
    root.addComponent<DemoMover>(settings.moverSpeed, settings.moverLifetime);
  });
  DemoDirector& director = world.createObject("Demo").addComponent<DemoDirector>(
      settings, mover, Handle<Text>(counterText), Handle<Button>(burstButton));

  SceneObject& gate = world.createObject("Gate");
  gate.transform().setPosition({screen.x * 0.5f, kGateHeight, 0.0f});
  gate.addComponent<BoxCollider>().setSize({screen.x, kGateThickness, kMoverSize * 10.0f});
  gate.addComponent<DemoGate>(Handle<DemoDirector>(director));
}
