#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "FrameStepper.h"
#include "content/templates/Bestiary.h"
#include "content/templates/EndlessBoss.h"
#include "enemies/BossPartController.h"
#include "enemies/Monster.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/ScreenFlash.h"
#include "platform/rendering/ShockRing.h"
#include "player/ExplosionEffect.h"

namespace {

struct Seen {
  float spread = 0.0f;      // farthest particle from where it went off, a third of a second in
  float ringRadius = 0.0f;  // 0: no ring
  float flash = 0.0f;       // opacity of the view's flash as it went off
};

// Sets off the death effect of the monster at `path` in a fresh copy of `kind`, under a camera
// that can flash, and watches it.
Seen blowUp(const TemplateRef& kind, const std::string& path) {
  World world;
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();
  const ScreenFlash& view = camera.addComponent<ScreenFlash>();
  SceneObject& copy = world.instantiate(*kind, glm::vec3(0.0f, 0.0f, 10.0f));
  SceneObject* holder = path.empty() ? &copy : copy.find(path);
  SceneObject& effect = *holder->getComponent<Monster>()->ps;
  const glm::vec3 at = effect.transform().position();
  ExplosionEffect::leaveBehind(effect, at, 3.0f);
  Seen seen;
  seen.flash = view.opacity();
  FrameStepper(world).frames(20);
  for (const ParticleSystem* burst : effect.getComponentsInChildren<ParticleSystem>()) {
    for (const ParticleSystem::Particle& p : burst->particles()) {
      seen.spread = std::max(seen.spread, glm::distance(p.position, at));
    }
  }
  if (const ShockRing* ring = effect.getComponent<ShockRing>()) seen.ringRadius = ring->radius;
  return seen;
}

// Blasts grow with what blows up; bombers and bosses go up big, with a shock ring and a flash of
// the view, while the small ones leave the view alone.
TEST(ExplosionLook, EachKindBlowsUpToItsSizeAndOnlyTheBigOnesRingAndFlash) {
  const struct Kind {
    const char* name;
    TemplateRef kind;
    const char* path;
    bool big;
  } kinds[] = {{"drone", Bestiary::drone(), "", false},
               {"fighter", Bestiary::fighter(), "", false},
               {"saucer", Bestiary::saucer(), "", false},
               {"bomber", Bestiary::bomber(), "", true},
               {"endless boss's hand", EndlessBoss::twoHanded(), "LeftArm/Hand", false},
               {"endless boss", EndlessBoss::twoHanded(), "", true}};
  std::vector<Seen> seen;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    seen.push_back(blowUp(k.kind, k.path));
    EXPECT_GT(seen.back().spread, 1.0f);
    EXPECT_EQ(seen.back().ringRadius > 0.0f, k.big);
    EXPECT_EQ(seen.back().flash > 0.0f, k.big);
    EXPECT_LE(seen.back().flash, 0.5f) << "a flash never whites the view out";
    if (k.big) {
      EXPECT_GT(seen.back().ringRadius, seen.back().spread * 0.5f) << "the ring reaches out with the fire";
    }
  }
  const Seen& drone = seen[0];
  const Seen& fighter = seen[1];
  const Seen& saucer = seen[2];
  const Seen& bomber = seen[3];
  EXPECT_LT(drone.spread, fighter.spread);
  EXPECT_LT(fighter.spread, saucer.spread);
  EXPECT_GT(bomber.spread, 2.0f * drone.spread) << "a bomber goes up with a bang";
}

}  // namespace
