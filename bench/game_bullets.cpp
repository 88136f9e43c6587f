// Bullets in the whole game: a frame of the challenge stage with 1000 bullets in flight while
// the player's weapon fires volleys of nine, against the 16.7 ms budget of a 60 fps frame; and
// taking a bullet from the pool and giving it back, with the allocations each one makes
// (counted by this program's own global operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <random>
#include <vector>

#include "PlayScene.h"
#include "content/Arsenal.h"
#include "content/Game.h"
#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/StateReport.h"
#include "platform/World.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

namespace {
long allocations = 0;
}  // namespace

// Out of line, so that the compiler does not pair the malloc inside with a sized delete it
// believes to be the library's.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kInFlight = 1000;
constexpr int kChallengeStage = 2;

// The challenge stage entered from the start scene, in play, past the opening rush, with the
// player's weapon armed and widened to Nine. Other bullets are kept flying across the view so
// that, with the player's own, kInFlight are out of the pool at every frame.
class ChallengeStage {
 public:
  ChallengeStage() {
    SceneObject& plane = enterPlayScene(world_, report_, kChallengeStage, "game_bullets");
    plane_ = plane;
    weapon_ = plane.getComponentInChildren<Weapon>();
    if (!weapon_) throw std::runtime_error("the plane has no weapon");
    for (int frame = 0; frame < 600 && !weapon_->enabled(); ++frame) world_.runFrame(kFrame);
    if (!weapon_->enabled()) throw std::runtime_error("the rig never armed the weapon");
    weapon_->bulletNumber = BulletNumber::Nine;
    const int playersInFlight =
        9 * static_cast<int>(std::ceil(weapon_->bulletLifeTime / std::max(weapon_->_fireInterval, kFrame)));
    others_.resize(static_cast<std::size_t>(kInFlight - playersInFlight));
    keepOthersFlying();
    for (int frame = 0; frame < 120; ++frame) frame_();  // the player's bullets reach their steady count
  }

  void frame_() {
    keepOthersFlying();
    world_.runFrame(kFrame);
  }
  int inFlight() const {
    const BulletObjectPool& pool = *BulletObjectPool::instance;
    return static_cast<int>(pool.bulletsMade() - pool.objects_p.size());
  }

 private:

  // Relaunches every other bullet that has come back (lifetime over or a hit), in the view ahead of the plane.
  void keepOthersFlying() {
    BulletObjectPool& pool = BulletObjectPool::instance.required("the bullet pool");
    const glm::vec3 centre = plane_->transform().position() + glm::vec3(0.0f, 0.0f, 4.0f);
    for (Handle<SceneObject>& other : others_) {
      if (other && other->activeSelf()) continue;
      SceneObject& bullet = pool.UseObject();
      other = bullet;
      bullet.transform().setPosition(centre + glm::vec3(x_(random_), 0.0f, z_(random_)));
      bullet.transform().setEulerAngles({0.0f, heading_(random_), 0.0f});
      static constexpr BulletType kTypes[] = {BulletType::normal,   BulletType::normal, BulletType::normal,
                                              BulletType::straight, BulletType::sine,   BulletType::tracking,
                                              BulletType::missile,  BulletType::left,   BulletType::right};
      const BulletType type = kTypes[kind_(random_)];
      const auto style = static_cast<BulletStyle>(kind_(random_) % 5);
      bullet.getComponent<Bullet>()->Init(EnemeyTag::Enemy, 1, life_(random_), type, force_(random_), style);
    }
  }

  World world_;
  StateReport report_;
  Handle<SceneObject> plane_;
  Weapon* weapon_ = nullptr;
  std::vector<Handle<SceneObject>> others_;
  std::mt19937 random_{7};
  std::uniform_real_distribution<float> x_{-8.0f, 8.0f};
  std::uniform_real_distribution<float> z_{-8.0f, 8.0f};
  std::uniform_real_distribution<float> heading_{0.0f, 360.0f};
  std::uniform_real_distribution<float> life_{1.0f, 3.0f};
  std::uniform_real_distribution<float> force_{150.0f, 500.0f};
  std::uniform_int_distribution<int> kind_{0, 8};
};

void BM_ChallengeFrameWith1000BulletsAndNineVolleys(benchmark::State& state) {
  std::optional<ChallengeStage> made;
  try {
    made.emplace();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  ChallengeStage& stage = *made;
  long inFlight = 0;
  long frames = 0;
  double seconds = 0.0;
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stage.frame_();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inFlight += stage.inFlight();
    ++frames;
  }
  const double msPerFrame = 1000.0 * seconds / static_cast<double>(frames);
  state.counters["ms_per_frame"] = msPerFrame;
  state.counters["share_of_60fps_budget"] = msPerFrame / kBudgetMs;
  state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / static_cast<double>(frames);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_ChallengeFrameWith1000BulletsAndNineVolleys)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A bare level holding a pool of `size` bullets and a plane for them to track.
struct PoolLevel {
  World world;
  BulletObjectPool* pool = nullptr;
  explicit PoolLevel(int size) {
    world.build([&] {
      world.createObject("Plane").setTag("Player");
      pool = &Arsenal::addBulletPool(world);
      pool->initailSize = size;
    });
  }
};

void BM_TakeAndReturnABullet(benchmark::State& state) {
  PoolLevel level(static_cast<int>(state.range(0)));
  BulletObjectPool& pool = *level.pool;
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    SceneObject& bullet = pool.UseObject();
    benchmark::DoNotOptimize(&bullet);
    pool.recycle(bullet);
  }
  state.counters["allocations_per_take_and_return"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TakeAndReturnABullet)->Arg(100)->Arg(1000)->Arg(10000);

void BM_MakeThePoolOf1000(benchmark::State& state) {
  for (auto _ : state) {
    PoolLevel level(Arsenal::kPoolSize);
    benchmark::DoNotOptimize(level.pool);
  }
}
BENCHMARK(BM_MakeThePoolOf1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
