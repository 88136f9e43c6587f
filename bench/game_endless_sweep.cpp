// Endless mode late in a long run: a plane that will not die faces a growing crowd of monsters
// and bullets. Sweeps the bullet count from 500 to 16000, with one monster for every eight
// bullets, and measures the simulation part of a frame (no drawing). The monsters crowd the
// view (18 × 24 units) as they would; the bullets keep one density, a view's worth per 1000,
// so that what grows is their count and not the hits on the plane. Goal: cost linear in the count, under 0.5 µs per
// bullet per frame, under 4 ms for 8000 bullets and 1000 monsters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "enemies/MonsterAIController.h"
#include "flow/GameManager.h"
#include "generation/EndlessModeGeneratorController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "player/Player.h"
#include "PlayScene.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEndless = 1;
constexpr int kBulletsPerMonster = 8;
constexpr float kBulletsPerView = 1000.0f;
constexpr float kViewHalfWidth = 9.0f;
constexpr float kViewHalfHeight = 12.0f;

// The endless scene entered from the start scene, past the rush, the generator stopped so that
// the crowd is ours to size: `bullets` enemy bullets and `monsters` monsters are kept in play
// around the plane, each relaunched as soon as it is gone (the bullets counting the game's own).
class Crowd {
 public:
  Crowd(int bullets, int monsters)
      : bullets_(bullets),
        monsters_(static_cast<std::size_t>(monsters)),
        spread_(std::sqrt(static_cast<float>(bullets) / kBulletsPerView)),
        x_(-kViewHalfWidth, kViewHalfWidth),
        z_(-kViewHalfHeight, kViewHalfHeight) {
    plane_ = enterPlayScene(world_, report_, kEndless, "game_endless_sweep");
    for (int frame = 0; frame < 300; ++frame) world_.runFrame(kFrame);  // the rush is over
    EndlessModeGeneratorController& generator =
        EndlessModeGeneratorController::instance.required("the endless generator");
    generator.creating = false;
    if (generator.prefabsForRandom.empty()) throw std::runtime_error("the generator has no monsters");
    monsterKinds_ = generator.prefabsForRandom;
    settings_ = generator.randomsSetting;
    for (int frame = 0; frame < 240; ++frame) frame_();  // past the bullets' first lives: the pool is made
  }

  void frame_() {
    if (Player* player = plane_ ? plane_->getComponent<Player>() : nullptr) {
      player->invincible = true;
      player->hp = player->max_hp;
    }
    keepMonsters();
    keepBullets();
    world_.runFrame(kFrame);
  }

  int bulletsInPlay() const {
    const BulletObjectPool& pool = *BulletObjectPool::instance;
    return static_cast<int>(pool.bulletsMade() - pool.objects_p.size());
  }
  std::size_t objectCount() const { return world_.objectCount(); }

 private:
  // A point in the view around the plane, or in as many views' worth of area as `spread`.
  glm::vec3 around(float spread = 1.0f) {
    const glm::vec3 centre = plane_ ? plane_->transform().position() : glm::vec3(0.0f);
    return centre + spread * glm::vec3(x_(random_), 0.0f, z_(random_));
  }

  void keepMonsters() {
    for (Handle<SceneObject>& monster : monsters_) {
      if (monster && monster->activeSelf()) continue;
      const auto kind = static_cast<std::size_t>(random_() % monsterKinds_.size());
      SceneObject& made = world_.instantiate(*monsterKinds_[kind], around());
      if (MonsterAIController* controller = made.getComponentInChildren<MonsterAIController>()) {
        controller->setEnabled(true);
        controller->ManuelActivate();
        controller->EndlessMonsterInitStats(settings_);
      }
      monster = made;
    }
  }

  // Tops the crowd up from the pool's own count: a look at each bullet to see whether it is
  // still out would be the benchmark's cost, not the game's.
  void keepBullets() {
    BulletObjectPool& pool = BulletObjectPool::instance.required("the bullet pool");
    for (int missing = bullets_ - bulletsInPlay(); missing > 0; --missing) {
      SceneObject& bullet = pool.UseObject();
      bullet.transform().setPosition(around(spread_));
      bullet.transform().setEulerAngles({0.0f, heading_(random_), 0.0f});
      static constexpr BulletType kTypes[] = {BulletType::normal, BulletType::normal,   BulletType::straight,
                                              BulletType::sine,   BulletType::tracking, BulletType::missile};
      const BulletType type = kTypes[random_() % std::size(kTypes)];
      const auto style = static_cast<BulletStyle>(random_() % 5);
      // Most are the monsters' shots, at the plane; one in eight the plane's own, at the monsters.
      const EnemeyTag hits = random_() % kBulletsPerMonster == 0 ? EnemeyTag::Enemy : EnemeyTag::Player;
      bullet.getComponent<Bullet>()->Init(hits, 1, life_(random_), type, force_(random_), style);
    }
  }

  World world_;
  StateReport report_;
  Handle<SceneObject> plane_;
  std::vector<TemplateRef> monsterKinds_;
  EndlessModeRandomMonsterSpawnSetting settings_;
  int bullets_;
  std::vector<Handle<SceneObject>> monsters_;
  std::mt19937 random_{7};
  float spread_;
  std::uniform_real_distribution<float> x_;
  std::uniform_real_distribution<float> z_;
  std::uniform_real_distribution<float> heading_{0.0f, 360.0f};
  std::uniform_real_distribution<float> life_{1.0f, 3.0f};
  std::uniform_real_distribution<float> force_{150.0f, 500.0f};
};

// Apart, so that an instruction count (valgrind --toggle-collect=*measuredFrame*) sees only
// the measured frames and not the set-up.
[[gnu::noinline]] void measuredFrame(Crowd& crowd) { crowd.frame_(); }

void BM_EndlessFrame(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int monsters = bullets / kBulletsPerMonster;
  std::optional<Crowd> made;
  try {
    made.emplace(bullets, monsters);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  Crowd& crowd = *made;
  double seconds = 0.0;
  long frames = 0;
  long inPlay = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    measuredFrame(crowd);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inPlay += crowd.bulletsInPlay();
    ++frames;
  }
  const double msPerFrame = 1000.0 * seconds / static_cast<double>(frames);
  const double bulletsMean = static_cast<double>(inPlay) / static_cast<double>(frames);
  state.counters["ms_per_frame"] = msPerFrame;
  state.counters["us_per_bullet"] = 1000.0 * msPerFrame / bulletsMean;
  state.counters["bullets"] = bulletsMean;
  state.counters["monsters"] = monsters;
  state.counters["objects"] = static_cast<double>(crowd.objectCount());
}
BENCHMARK(BM_EndlessFrame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
