// Cost of one physics step in a crowded level: 1000 bullets (some pushed by a force every
// step), 100 monsters and the player, over a 20 × 40 play area; against a check of every
// pair of the same scene with the same overlap tests.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Times two ways of finding the contacts in one crowded scene: the world's own physics step, and a
// brute-force overlap test over every pair of shapes. Each benchmark builds its own scene from the
// same seed, so both begin with the same layout. Stepping moves the objects and periodically puts
// them back, while the pair check only reads the scene as the last step left it.
constexpr int kBullets = 1000;
constexpr int kMonsters = 100;
constexpr int kBulletLayer = 8;
constexpr int kMonsterLayer = 9;
constexpr int kPlayerLayer = 10;
constexpr int kStepsBeforeReplay = 50;  // the scene is put back every second so that it stays on the play area

// Adds up calls on a number owned by the level and shared by every object, so the total counts
// notifications received, not distinct pairs.
struct HitCounter : Behaviour {
  long* enters;
  explicit HitCounter(long* counter) : enters(counter) {}
  void onTriggerEnter(Collider&) override { ++*enters; }
};

// The world owns the objects; the pointers here only refer to their components. Bodies, colliders,
// start positions and start velocities are filled together, so one index means the same object in
// all four, and replay relies on that.
struct Level {
  World world;
  long enters = 0;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Rigidbody*> thrusting;
  std::vector<glm::vec3> startPositions;
  std::vector<glm::vec3> startVelocities;

  Level() {
    // The fixed seed repeats the same layout on every run. The standard fixes the generator's
    // sequence but not the distributions' results, so another standard library may place things
    // differently.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(-10, 10);
    std::uniform_real_distribution<float> z(-20, 20);
    std::uniform_real_distribution<float> speed(5, 15);
    std::uniform_real_distribution<float> heading(0, 360);
    // Takes 499,500 bullet pairs (1000 × 999 / 2) out of the contacts.
    world.physics().setLayerCollision(kBulletLayer, kBulletLayer, false);

    // The collider must already be on the object, because its pointer is recorded here and
    // everyPairCheck dereferences it.
    auto place = [&](SceneObject& o, int layer, const glm::vec3& at, const glm::vec3& velocity) {
      o.setLayer(layer);
      o.transform().setPosition(at);
      o.addComponent<HitCounter>(&enters);
      Rigidbody& body = o.addComponent<Rigidbody>();
      body.setVelocity(velocity);
      bodies.push_back(&body);
      startPositions.push_back(at);
      startVelocities.push_back(velocity);
      colliders.push_back(o.getComponent<Collider>());
    };
    for (int i = 0; i < kBullets; ++i) {
      SceneObject& bullet = world.createObject("bullet");
      // The heading is set before place is called, since the velocity is taken from the bullet's
      // forward direction.
      bullet.transform().setEulerAngles({0, heading(random), 0});
      bullet.addComponent<SphereCollider>().setRadius(0.15f);
      place(bullet, kBulletLayer, {x(random), 0, z(random)}, bullet.transform().forward() * speed(random));
      // Indices 0, 3, ... 999 give 334 pushed bullets; the last body is the one just placed.
      if (i % 3 == 0) thrusting.push_back(bodies.back());
    }
    for (int i = 0; i < kMonsters; ++i) {
      SceneObject& monster = world.createObject("monster");
      // Odd indices get spheres and even ones turned boxes, 50 of each, so both kinds of overlap
      // test are exercised.
      if (i % 2) {
        monster.addComponent<SphereCollider>().setRadius(0.6f);
      } else {
        monster.transform().setEulerAngles({0, heading(random), 0});
        monster.addComponent<BoxCollider>().setSize({1.2f, 1, 1.2f});
      }
      place(monster, kMonsterLayer, {x(random), 0, z(random)}, {0, 0, -2});
    }
    SceneObject& player = world.createObject("player");
    auto& hull = player.addComponent<CapsuleCollider>();
    hull.setDirection(CapsuleCollider::Axis::Z);
    hull.setHeight(1.5f);
    place(player, kPlayerLayer, {0, 0, -15}, {3, 0, 0});
  }

  void replay() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->transform().setPosition(startPositions[i]);
      bodies[i]->setVelocity(startVelocities[i]);
    }
  }

  void step(int count) {
    // Counting starts at 1, so steps 1 to 49 run on from the built scene and step 50 is the first
    // to begin from the start positions again.
    if (count % kStepsBeforeReplay == 0) replay();
    for (Rigidbody* body : thrusting) body->addRelativeForce({0, 0, 10});
    world.physics().step(Time::kFixedDeltaTime);
  }

  // Pairs that count as contacts, found by testing every pair of the scene as it stands.
  long everyPairCheck() {
    // World shapes are worked out once per collider, not once per pair.
    std::vector<CollisionShape> shapes;
    shapes.reserve(colliders.size());
    for (const Collider* c : colliders) shapes.push_back(c->worldShape());
    const LayerMatrix& matrix = world.physics().layerMatrix();
    long contacts = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      // Starting at i + 1 visits each unordered pair once: 1101 colliders make 605,550 pairs.
      for (std::size_t j = i + 1; j < shapes.size(); ++j) {
        // The overlap test comes first, so its cost is also paid for bullet pairs that the layer
        // matrix then rejects.
        if (shapes[i].overlaps(shapes[j]) &&
            matrix.collides(colliders[i]->sceneObject().layer(), colliders[j]->sceneObject().layer())) {
          ++contacts;
        }
      }
    }
    return contacts;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  int count = 1;
  for (auto _ : state) level.step(count++);
  state.counters["colliders"] = static_cast<double>(level.colliders.size());
  // The count is one ahead of the steps run: after 200 steps it is 201.
  state.counters["enters_per_step"] = static_cast<double>(level.enters) / static_cast<double>(count - 1);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_EveryPairCheck(benchmark::State& state) {
  Level level;
  // After this single step nothing moves, so each iteration checks the same scene and finds the
  // same contacts.
  level.step(1);
  long contacts = 0;
  for (auto _ : state) benchmark::DoNotOptimize(contacts = level.everyPairCheck());
  state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_EveryPairCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
