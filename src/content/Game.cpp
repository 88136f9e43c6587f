/*
 * Registers the demo scene with the world and adds a JSON section and a one-line summary to the
 * run report. Both report callbacks look the DemoDirector up when they run, not at install, so
 * they describe whichever director the world holds at that moment.
 */
#include "content/Game.h"

#include <fmt/format.h>

#include "content/DemoDirector.h"
#include "content/DemoScene.h"
#include "platform/StateReport.h"
#include "platform/World.h"

void Game::install(World& world, StateReport& report) {
  world.scenes().addScene(DemoScene::kName, &DemoScene::build);

  report.addSection("demo", [](World& w) -> nlohmann::json {
    const DemoDirector* demo = w.findObjectOfType<DemoDirector>();
    // With no director in the world the section is JSON null, which keeps "no demo ran" apart from
    // a run whose counts are zero.
    if (!demo) return nullptr;
    return {{"spawned", demo->spawned()},
            {"destroyed", demo->destroyed()},
            {"alive", demo->spawned() - demo->destroyed()},
            {"passedGate", demo->passedGate()},
            {"tweensCompleted", demo->tweensCompleted()},
            {"burstClicks", demo->clicks()},
            {"lastSpawnX", demo->lastSpawnX()}};
  });
  report.addSummaryLine([](World& w) -> std::string {
    const DemoDirector* demo = w.findObjectOfType<DemoDirector>();
    if (!demo) return "";
    return fmt::format(
        "demo: {:.1f} s, {} frames, spawned {} objects, {} destroyed, {} alive, {} through the gate, "
        "{} tweens completed, {} burst clicks",
        w.time().gameTime(), w.time().frameCount(), demo->spawned(), demo->destroyed(),
        demo->spawned() - demo->destroyed(), demo->passedGate(), demo->tweensCompleted(), demo->clicks());
  });
}
