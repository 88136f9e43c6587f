/*
 * Shows a list of stage problems on one overlay canvas and hides it again. The first show() builds
 * the canvas and keeps it across scene loads; later calls find it by name, switch it on and
 * replace its text, and clear() only switches it off.
 */
#include "content/panels/StageProblems.h"

#include "content/panels/MenuStyle.h"
#include "content/panels/WidgetFactory.h"
#include "platform/core/World.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

namespace {
constexpr const char* kCanvas = "StageProblems";
constexpr int kLayer = MenuStyle::kTransitionLayer + 1;  // over everything
constexpr float kFont = 34.0f;
const glm::vec4 kBackdrop{0.1f, 0.0f, 0.0f, 0.85f};
}  // namespace

void StageProblems::show(World& world, const std::vector<std::string>& problems) {
  std::string lines = TextTable::get(TextId::StageNotTaken);
  for (const std::string& problem : problems) lines += "\n" + problem;
  SceneObject* canvas = world.find(kCanvas);
  if (!canvas) {
    WidgetFactory make(world);
    canvas = &make.canvas(nullptr, kCanvas, kLayer).sceneObject();
    world.keepAcrossLoads(*canvas);
    SceneObject& panel = make.panel(*canvas, "Panel", make.at(0.5f, 0.8f), WidgetFactory::across(600.0f), kBackdrop);
    make.text(panel, "Problems", "", {0.0f, 0.0f}, WidgetFactory::across(560.0f), kFont);
  }
  canvas->setActive(true);
  // Set on both paths, since a canvas that has just been built starts with an empty line.
  world.find(std::string(kCanvas) + "/Panel/Problems")->getComponent<Text>()->setText(lines);
}

void StageProblems::clear(World& world) {
  if (SceneObject* canvas = world.find(kCanvas)) canvas->setActive(false);
}
