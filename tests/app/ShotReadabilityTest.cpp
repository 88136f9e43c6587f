#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/glm.hpp>

#include "ColourVision.h"
#include "FreshFolder.h"
#include "OffscreenGl.h"
#include "app/GlRenderer.h"
#include "app/PngWriter.h"
#include "autopilot/Autopilot.h"
#include "content/meshes/MeshLibrary.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/ScreenFlash.h"
#include "platform/rendering/ShockRing.h"
#include "platform/services/StateReport.h"
#include "player/Item.h"
#include "weapons/Bullet.h"

namespace {

using Sight = ColourVision::Sight;

constexpr glm::ivec2 kPhone{540, 960};
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEndlessScene = 1;
constexpr int kBusyFrom = 30 * 60;  // by half a minute in, the screen is full of monsters and their shots
constexpr int kFramesLookedAt = 300;
constexpr int kFramesApart = 12;  // 300 frames a fifth of a second apart: a minute of play

// The core of a monster's shot and the ring around it, as shares of the largest disc the shot's
// image covers around its centre: the ring lies where an outline would be, just inside its edge.
constexpr float kCore = 0.3f;
constexpr float kRingFrom = 0.72f;
constexpr float kRingTo = 0.92f;
constexpr float kReadable = 3.0f;  // WCAG's least contrast for large shapes

// Telling the kinds apart by shape and lightness alone, from the pixels each one changes: a dark
// outline (this share of them near-black) makes a monster's shot; else being this many times as
// long as wide makes the plane's streak; else it is a pickup.
constexpr float kNearBlack = 0.02f;  // relative luminance
constexpr float kOutlined = 0.15f;
constexpr float kStreak = 3.5f;
constexpr float kChanged = 0.03f;  // how far a pixel's seen colour moves, in linear RGB, to count as changed

enum class Kind : std::uint8_t { EnemyShot, PlaneShot, Pickup, Other };
constexpr std::array<const char*, 3> kKindNames{"enemy shot", "plane's shot", "pickup"};

// A look drawn as its image from above: the radius, in the mesh's units, of the largest disc
// around its centre that the image covers.
float coveredRadius(const Mesh& mesh) {
  static std::map<const Mesh*, float> known;
  if (const auto it = known.find(&mesh); it != known.end()) return it->second;
  const MeshImage& image = mesh.fromAbove;
  float nearest = 0.5f;
  for (int z = 0; z < image.size; ++z) {
    for (int x = 0; x < image.size; ++x) {
      if (image.rgba[static_cast<std::size_t>((z * image.size + x) * 4 + 3)] >= 128) continue;
      const glm::vec2 at = (glm::vec2(x, z) + 0.5f) / static_cast<float>(image.size) - 0.5f;
      nearest = std::min(nearest, glm::length(at));
    }
  }
  return known[&mesh] = nearest;
}

// Something drawn, where it shows on the screen.
struct Spot {
  glm::vec2 centre;          // pixels from the bottom left
  float reach;               // pixels: the farthest from its centre it can draw
  float height;              // world units
  const SceneObject* flyer;  // the bullet, pickup or character it belongs to
  Kind kind = Kind::Other;
  float covered = 0.0f;  // for a monster's shot: pixels of the disc its image covers
};

class Frame {
 public:
  explicit Frame(std::vector<std::uint8_t> pixels) : pixels_(std::move(pixels)) {}

  bool has(int x, int y) const { return x >= 0 && y >= 0 && x < kPhone.x && y < kPhone.y; }
  glm::vec3 seen(int x, int y, Sight sight) const {
    return ColourVision::seenWith(sight,
                                  ColourVision::linear(&pixels_[static_cast<std::size_t>((y * kPhone.x + x) * 4)]));
  }
  // Mean luminance, as `sight` sees it, of the pixels from `inner` to `outer` pixels from `centre`.
  float luminance(const glm::vec2& centre, float inner, float outer, Sight sight) const {
    float sum = 0.0f;
    int count = 0;
    forPixels(centre, outer, [&](int x, int y, float d) {
      if (d < inner) return;
      sum += ColourVision::luminance(seen(x, y, sight));
      ++count;
    });
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
  }
  template <class F>
  void forPixels(const glm::vec2& centre, float radius, F&& f) const {
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius) + 1; ++y) {
      for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius) + 1; ++x) {
        const float d = glm::length(glm::vec2(x, y) + 0.5f - centre);
        if (d <= radius && has(x, y)) f(x, y, d);
      }
    }
  }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<std::uint8_t> pixels_;
};

// The shape of what `spot` drew: the pixels within its reach that differ between the frame with it
// and the frame without, as `sight` sees both.
struct Shape {
  float elongation = 1.0f;  // the long axis over the short, of the changed pixels
  float nearBlack = 0.0f;   // the share of them near-black
  int pixels = 0;

  Shape(const Frame& with, const Frame& without, const Spot& spot, Sight sight) {
    glm::vec2 sum(0.0f);
    std::vector<glm::vec2> changed;
    int dark = 0;
    with.forPixels(spot.centre, spot.reach, [&](int x, int y, float) {
      const glm::vec3 drawn = with.seen(x, y, sight);
      if (glm::length(drawn - without.seen(x, y, sight)) < kChanged) return;
      changed.emplace_back(x, y);
      sum += changed.back();
      dark += ColourVision::luminance(drawn) < kNearBlack;
    });
    pixels = static_cast<int>(changed.size());
    if (pixels < 3) return;
    const glm::vec2 mean = sum / static_cast<float>(pixels);
    float xx = 0.0f, yy = 0.0f, xy = 0.0f;
    for (const glm::vec2& p : changed) {
      const glm::vec2 d = p - mean;
      xx += d.x * d.x;
      yy += d.y * d.y;
      xy += d.x * d.y;
    }
    const float half = (xx + yy) / 2.0f;
    const float spread = std::sqrt(std::max(half * half - (xx * yy - xy * xy), 0.0f));
    elongation = std::sqrt((half + spread) / std::max(half - spread, 1e-3f));
    nearBlack = static_cast<float>(dark) / static_cast<float>(pixels);
  }

  Kind kind() const {
    if (nearBlack >= kOutlined) return Kind::EnemyShot;
    return elongation >= kStreak ? Kind::PlaneShot : Kind::Pickup;
  }
};

// The game as the front ends start it, straight into the endless mode with the autopilot flying.
class BusyEndless {
 public:
  explicit BusyEndless(const std::string& dataDir) {
    JoyStick::xmag = JoyStick::zmag = 0.0f;
    world.seed(1);
    world.dataFolder().setPath(dataDir);
    Game::install(world, report);
    world.input().setScreenSize(kPhone.x, kPhone.y);
    Autopilot::addTo(world);
    Game::start(world, kEndlessScene);
  }
  ~BusyEndless() { JoyStick::xmag = JoyStick::zmag = 0.0f; }

  // Whether a flash of the whole view shows now: for a tenth of a second it lightens everything.
  bool flashing() const {
    const ScreenFlash* flash = Camera::main(world)->getComponent<ScreenFlash>();
    return flash && flash->opacity() > 0.0f;
  }

  // Everything drawn at or above the ground, as the main camera sees it.
  std::vector<Spot> spots() const {
    const glm::mat4 toClip = GlRenderer::viewProjection(Camera::main(world), kPhone);
    std::vector<Spot> spots;
    for (SceneObject* root : world.rootObjects()) collect(*root, *root, toClip, spots);
    return spots;
  }

  // Shows or hides every shot and pickup, leaving the game as it is.
  void showFlyers(bool show) {
    for (SceneObject* root : world.rootObjects()) {
      if (!root->getComponent<Bullet>() && !root->getComponent<Item>()) continue;
      for (MeshRenderer* look : root->getComponentsInChildren<MeshRenderer>(true)) look->setEnabled(show);
    }
  }

  World world;
  StateReport report;

 private:
  static glm::vec2 onScreen(const glm::mat4& toClip, const glm::vec3& at) {
    const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(kPhone);
  }

  static Kind kindOf(const SceneObject& flyer) {
    if (const auto* bullet = flyer.getComponent<Bullet>()) {
      return bullet->_enemyTag == EnemeyTag::Player ? Kind::EnemyShot : Kind::PlaneShot;
    }
    return flyer.getComponent<Item>() ? Kind::Pickup : Kind::Other;
  }

  static void collect(const SceneObject& object, const SceneObject& flyer, const glm::mat4& toClip,
                      std::vector<Spot>& spots) {
    if (!object.activeSelf()) return;
    const glm::mat4 toWorld = object.transform().localToWorldMatrix();
    const glm::vec3 at(toWorld[3]);
    const glm::vec2 centre = onScreen(toClip, at);
    if (const auto* look = object.getComponent<MeshRenderer>(); look && look->isActiveAndEnabled()) {
      const float unit = std::max(glm::length(onScreen(toClip, at + glm::vec3(toWorld[0])) - centre),
                                  glm::length(onScreen(toClip, at + glm::vec3(toWorld[2])) - centre));
      Spot spot{centre, 0.71f * unit, at.y, &flyer, kindOf(flyer)};
      const Mesh* mesh = MeshLibrary::shared().find(look->mesh);
      if (spot.kind == Kind::EnemyShot && mesh && mesh->fromAbove.size > 0) {
        spot.covered = coveredRadius(*mesh) * unit;
      }
      spots.push_back(spot);
    }
    if (const auto* system = object.getComponent<ParticleSystem>(); system && system->isActiveAndEnabled()) {
      const glm::vec3 scale = glm::abs(object.transform().lossyScale());
      const float radius = 0.5f * GlRenderer::kParticleSize * std::max({scale.x, scale.y, scale.z});
      for (const ParticleSystem::Particle& p : system->particles()) {
        const glm::vec2 seen = onScreen(toClip, p.position);
        spots.push_back({seen, glm::length(onScreen(toClip, p.position + glm::vec3(radius, 0.0f, 0.0f)) - seen),
                         p.position.y, &flyer});
      }
    }
    if (const auto* ring = object.getComponent<ShockRing>(); ring && ring->progress() < 1.0f) {
      spots.push_back({centre, glm::length(onScreen(toClip, at + glm::vec3(ring->radiusNow(), 0.0f, 0.0f)) - centre),
                       at.y, &flyer});
    }
    for (const Transform* child : object.transform().children()) collect(child->sceneObject(), flyer, toClip, spots);
  }
};

// Whether the disc of `radius` around `spot` lies wholly on the screen with nothing else drawn at
// or above its height over it: the ground, the clouds and the shadows lie far below.
bool standsAlone(const Spot& spot, float radius, const std::vector<Spot>& all) {
  constexpr float kBelow = 1.0f;  // world units under the spot that still count as its height
  if (glm::any(glm::lessThan(spot.centre - radius, glm::vec2(0.0f))) ||
      glm::any(glm::greaterThan(spot.centre + radius, glm::vec2(kPhone)))) {
    return false;
  }
  return std::none_of(all.begin(), all.end(), [&](const Spot& other) {
    return other.flyer != spot.flyer && other.height > spot.height - kBelow &&
           glm::length(other.centre - spot.centre) < other.reach + radius;
  });
}

std::string sightName(Sight sight) { return ColourVision::kSightNames[static_cast<std::size_t>(sight)]; }

// Over a busy minute of the endless mode as the player sees it at a phone's size, each monster
// shot, plane's shot and pickup that nothing else covers, with normal sight and with each
// dichromacy: every monster shot's core stands out from the ring around it, and the three kinds
// are told apart by shape and lightness alone. Frames in which a big blast flashes the whole view
// (a tenth of a second, at most three times a second) are passed over.
class Measured {
 public:
  void add(const Frame& with, const Frame& without, const std::vector<Spot>& spots) {
    for (const Spot& spot : spots) {
      if (spot.kind == Kind::Other) continue;
      if (spot.kind == Kind::EnemyShot && spot.covered > 0.0f && standsAlone(spot, spot.covered, spots)) {
        for (const Sight sight : ColourVision::kSights) {
          const float core = with.luminance(spot.centre, 0.0f, kCore * spot.covered, sight);
          const float ring = with.luminance(spot.centre, kRingFrom * spot.covered, kRingTo * spot.covered, sight);
          contrasts[sight].push_back(ColourVision::contrast(core, ring));
        }
      }
      if (!standsAlone(spot, spot.reach, spots)) continue;
      for (const Sight sight : ColourVision::kSights) {
        const Shape shape(with, without, spot, sight);
        if (shape.pixels >= 3) shapes[sight][spot.kind].push_back(shape);
      }
    }
  }

  std::map<Sight, std::vector<float>> contrasts;               // of each enemy shot's core against its ring
  std::map<Sight, std::map<Kind, std::vector<Shape>>> shapes;  // by the kind each one really is
};

void expectCoresStandOut(std::map<Sight, std::vector<float>>& bySight) {
  EXPECT_GT(bySight[Sight::Normal].size(), 1000u) << "a busy minute shows many shots";
  for (auto& [sight, contrasts] : bySight) {
    std::sort(contrasts.begin(), contrasts.end());
    std::cout << fmt::format("{}: {} enemy shots, contrast of core to ring min {:.2f}, median {:.2f}\n",
                             sightName(sight), contrasts.size(), contrasts.front(), contrasts[contrasts.size() / 2]);
    EXPECT_GE(contrasts.front(), kReadable) << sightName(sight);
  }
}

void expectKindsToldApart(const std::map<Sight, std::map<Kind, std::vector<Shape>>>& bySight) {
  for (const auto& [sight, byKind] : bySight) {
    for (const Kind kind : {Kind::EnemyShot, Kind::PlaneShot, Kind::Pickup}) {
      const char* name = kKindNames[static_cast<std::size_t>(kind)];
      const auto found = byKind.find(kind);
      if (found == byKind.end()) {
        ADD_FAILURE() << name << " never seen alone";
        continue;
      }
      const std::vector<Shape>& shapes = found->second;
      const auto mistaken =
          std::count_if(shapes.begin(), shapes.end(), [&](const Shape& shape) { return shape.kind() != kind; });
      const auto [shortest, longest] = std::minmax_element(
          shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.elongation < b.elongation; });
      const auto [lightest, darkest] = std::minmax_element(
          shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.nearBlack < b.nearBlack; });
      std::cout << fmt::format(
          "{}, {}: {} seen, {} taken for another kind; elongation {:.1f} to {:.1f}, "
          "near-black {:.0f} % to {:.0f} %\n",
          sightName(sight), name, shapes.size(), mistaken, shortest->elongation, longest->elongation,
          100.0f * lightest->nearBlack, 100.0f * darkest->nearBlack);
      EXPECT_EQ(mistaken, 0) << sightName(sight) << ", " << name;
    }
  }
}

TEST(ShotReadability, EnemyShotsReadOverABusyEndlessMinuteAndTheKindsAreToldApartWithAnySight) {
  const OffscreenGl gl(kPhone, false);
  if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
  GlRenderer renderer(MeshLibrary::shared(), false);
  const std::filesystem::path folder = freshFolder();
  BusyEndless game((folder / "data").string());
  Measured measured;
  for (int frame = 1, looked = 0; looked < kFramesLookedAt; ++frame) {
    game.world.runFrame(kFrame);
    if (frame <= kBusyFrom || frame % kFramesApart != 0 || game.flashing()) continue;
    ++looked;
    renderer.draw(game.world, kPhone);
    const Frame with(GlRenderer::readPixels(kPhone));
    game.showFlyers(false);
    renderer.draw(game.world, kPhone);
    const Frame without(GlRenderer::readPixels(kPhone));
    game.showFlyers(true);
    if (looked == kFramesLookedAt) {
      std::string error;  // for looking at
      EXPECT_TRUE(
          PngWriter::write((folder / "last.png").string(), kPhone.x, kPhone.y, with.pixels().data(), true, error))
          << error;
    }
    measured.add(with, without, game.spots());
  }
  expectCoresStandOut(measured.contrasts);
  expectKindsToldApart(measured.shapes);
}

}  // namespace
