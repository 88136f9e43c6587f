#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "player/Character.h"
#include "scenery/CloudMovementLoop.h"
#include "scenery/RotationSpaceBackground.h"

namespace {

constexpr const char* kChooseEndless =
    "f2 click Managers/UI/StartMenu/LevelSelect/LeftArrow\n"
    "f3 click Managers/UI/StartMenu/LevelSelect/StartButton\n";
constexpr float kCloudReach = 8.0f;  // from a cloud's centre to the edge of its widest puff
constexpr float kRounding = 0.05f;

// What the camera sees of a level plane `below` under it: half its extent along X and Z.
struct Footprint {
  glm::vec3 centre;
  glm::vec2 half;
};

// The endless scene as played from the menu, watched frame by frame from the camera.
class LandscapeScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    script(kChooseEndless);
    runTo(40);
    ASSERT_EQ(world.scenes().activeSceneIndex(), 1);
    ASSERT_EQ(GameManager::_instance->gameState, GameState::InGame);
    plane = world.findWithTag("Player")->getComponent<Character>();
    strip = world.findObjectOfType<RotationSpaceBackground>();
    ASSERT_TRUE(strip);
    tiles = strip->images;
  }

  Footprint seenAt(float height) {
    const Camera& camera = *Camera::main(world);
    const glm::vec3 eye = camera.transform().position();
    const glm::ivec2 screen = world.input().screenSize();
    const float halfZ = camera.viewHalfHeight(eye.y - height);
    return {eye, {halfZ * static_cast<float>(screen.x) / static_cast<float>(screen.y), halfZ}};
  }

  // One frame of play with a plane that nothing brings down, so that the rig cruises on.
  void fly() {
    plane->invincible = true;
    plane->hp = plane->max_hp;
    runTo(frame + 1);
  }

  static int descendants(const Transform& t) {
    int count = 0;
    for (const Transform* child : t.children()) count += 1 + descendants(*child);
    return count;
  }

  Handle<Character> plane;
  const RotationSpaceBackground* strip = nullptr;
  std::array<Handle<SceneObject>, 3> tiles;
};

TEST_F(LandscapeScenario, TheGroundFillsTheViewAndGoesRoundOutOfSight) {
  const float length = strip->imageLength;
  const float width = world.find("Landscape/Tile0/Ground")->transform().localScale().x;
  const int decorations = descendants(world.find("Landscape")->transform());
  std::array<float, 3> last{};
  for (std::size_t i = 0; i < 3; ++i) last[i] = tiles[i]->transform().position().z;
  int wentRound = 0;

  const std::uint64_t end = frame + 40 * 60;  // past the rush and round the strip more than once
  while (frame < end) {
    fly();
    const Footprint seen = seenAt(tiles[0]->transform().position().y);
    std::array<float, 3> zs{};
    for (std::size_t i = 0; i < 3; ++i) {
      zs[i] = tiles[i]->transform().position().z;
      if (std::abs(zs[i] - last[i]) > length) {
        ++wentRound;
        // It left from behind the bottom edge and came in beyond the top one.
        EXPECT_LT(last[i] + length / 2, seen.centre.z - seen.half.y) << "frame " << frame;
        EXPECT_GT(zs[i] - length / 2, seen.centre.z + seen.half.y) << "frame " << frame;
      }
      last[i] = zs[i];
    }
    std::sort(zs.begin(), zs.end());
    EXPECT_LE(zs[0] - length / 2, seen.centre.z - seen.half.y) << "frame " << frame;
    EXPECT_GE(zs[2] + length / 2, seen.centre.z + seen.half.y) << "frame " << frame;
    // Each tile slides on its own, so rounding moves them apart by a hair between two rounds,
    // well within the overlap of their grass.
    EXPECT_NEAR(zs[1] - zs[0], length, kRounding) << "frame " << frame;
    EXPECT_NEAR(zs[2] - zs[1], length, kRounding) << "frame " << frame;
    EXPECT_GE(width / 2, std::abs(seen.centre.x) + seen.half.x);
    if (HasFailure()) FAIL() << "frame " << frame;
  }
  EXPECT_GE(wentRound, 3);
  // Laid out once, then only moved: nothing made or destroyed while it passes.
  EXPECT_EQ(descendants(world.find("Landscape")->transform()), decorations);
}

TEST_F(LandscapeScenario, CloudsWrapOnlyWhereNobodyLooks) {
  std::vector<CloudMovementLoop*> clouds = world.find("Landscape")->getComponentsInChildren<CloudMovementLoop>();
  ASSERT_FALSE(clouds.empty());
  std::vector<float> last;
  for (const CloudMovementLoop* cloud : clouds) last.push_back(cloud->transform().position().x);
  int wrapped = 0;
  const std::uint64_t end = frame + 60 * 60;
  while (frame < end) {
    fly();
    for (std::size_t i = 0; i < clouds.size(); ++i) {
      const glm::vec3 at = clouds[i]->transform().position();
      if (std::abs(at.x - last[i]) > 1.0f) {
        ++wrapped;
        const Footprint seen = seenAt(at.y);
        EXPECT_GT(std::abs(last[i] - seen.centre.x) - kCloudReach, seen.half.x) << "frame " << frame;
        EXPECT_GT(std::abs(at.x - seen.centre.x) - kCloudReach, seen.half.x) << "frame " << frame;
      }
      last[i] = at.x;
    }
    if (HasFailure()) FAIL() << "frame " << frame;
  }
  EXPECT_GT(wrapped, 0);
}

}  // namespace
