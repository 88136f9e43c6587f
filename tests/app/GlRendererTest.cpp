/*
 * Renders small hand-built worlds through GlRenderer off screen and judges the result by single
 * pixels, counts of non-sky pixels and draw statistics. The fixture makes the GL context, then the
 * renderer, then a camera looking straight down; a test places objects, calls draw() to render and
 * read the frame back, and turns world points into pixels with onScreen(). What counts as covered
 * is measured against the clear colour, so colours near the sky's would go unseen. Tests about
 * change use prepare() and submit() separately instead of draw().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "FreshFolder.h"
#include "app/OpenGl.h"
#include "app/GlRenderer.h"
#include "app/PngWriter.h"
#include "content/meshes/MeshLibrary.h"
#include "OffscreenGl.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/ScreenFlash.h"
#include "platform/rendering/ShockRing.h"

namespace {

constexpr glm::ivec2 kSize{600, 720};
constexpr float kCameraHeight = 17.0f;
// isSky() compares with this colour, and several tests rely on its strong blue and weaker red: red
// well above blue cannot be bare sky.
const glm::vec4 kSky{0.45f, 0.7f, 0.95f, 1.0f};

// Drawn in a real OpenGL context without a display, OpenGL ES 3.0 with the parameter set.
class GlRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  // The renderer is made only once the context has reported no failure. A skip leaves renderer_
  // null, and TearDown still runs after it.
  void SetUp() override {
    gl_ = std::make_unique<OffscreenGl>(kSize, GetParam());
    if (!gl_->failure.empty()) GTEST_SKIP() << gl_->failure;
    renderer_ = std::make_unique<GlRenderer>(MeshLibrary::shared(), GetParam());
    SceneObject& camera = world_.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, kCameraHeight, 0.0f});
    // Pitching the camera by 90 degrees makes world x run right and world z run up in the picture,
    // which onScreen() relies on.
    camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    camera.addComponent<Camera>().clearColor = kSky;
  }
  // The renderer goes first, while the context its GL objects belong to still exists; members left
  // to their own destruction would also go in this order, but World would come between.
  void TearDown() override {
    renderer_.reset();
    gl_.reset();
  }

  // Gives the object one material of the given colour and a uniform scale. The returned reference
  // lets a test change the look or start a flash later.
  MeshRenderer& place(const std::string& mesh, glm::vec3 at, float scale, glm::vec4 color = glm::vec4(1.0f)) {
    SceneObject& object = world_.createObject(mesh);
    object.transform().setPosition(at);
    object.transform().setLocalScale(glm::vec3(scale));
    auto& renderer = object.addComponent<MeshRenderer>(std::vector<Material>{{"look", color}});
    renderer.mesh = mesh;
    return renderer;
  }

  // Replaces pixels_ with the new frame, so a test must take the colours it wants to compare
  // before it draws again.
  void draw() {
    renderer_->draw(world_, kSize);
    pixels_ = GlRenderer::readPixels(kSize);
  }

  // Where a point of the play area (y = 0) shows, in pixels from the bottom left.
  static glm::ivec2 onScreen(glm::vec3 p) {
    // The 30 degrees are half of a 60 degree vertical field of view. At 17 units the view is about
    // 19.6 units high, so a unit is about 36.7 pixels: x = 1 lands at column 336. Points off y = 0
    // would need another scale, except straight under the camera.
    const float pixelsPerUnit = static_cast<float>(kSize.y) / (2.0f * kCameraHeight * std::tan(glm::radians(30.0f)));
    return {static_cast<int>(static_cast<float>(kSize.x) / 2.0f + p.x * pixelsPerUnit),
            static_cast<int>(static_cast<float>(kSize.y) / 2.0f + p.z * pixelsPerUnit)};
  }

  // Four bytes a pixel, rows from the bottom: {2, 1} starts at byte (1 * 600 + 2) * 4 = 2408.
  // Nothing checks the range, so `at` must lie inside kSize.
  glm::vec4 pixel(glm::ivec2 at) const {
    const std::size_t i = (static_cast<std::size_t>(at.y) * kSize.x + static_cast<std::size_t>(at.x)) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
  }

  // Every channel, alpha included, must be within 0.02, about five steps of 255, which leaves room
  // for rounding to bytes.
  bool isSky(glm::ivec2 at) const { return glm::all(glm::lessThan(glm::abs(pixel(at) - kSky), glm::vec4(0.02f))); }

  // Pixels within `radius` pixels of `at` that are not the clear colour.
  int drawnAround(glm::ivec2 at, int radius) const {
    // The area is a square cut off at the picture's edges, with its upper bounds left out: radius
    // 40 looks at 80 by 80 pixels at most.
    int count = 0;
    for (int y = std::max(0, at.y - radius); y < std::min(kSize.y, at.y + radius); ++y) {
      for (int x = std::max(0, at.x - radius); x < std::min(kSize.x, at.x + radius); ++x) count += !isSky({x, y});
    }
    return count;
  }

  void keep(const char* name) const {
    std::string error;
    const auto path = freshFolder() / name;
    ASSERT_TRUE(PngWriter::write(path.string(), kSize.x, kSize.y, pixels_.data(), true, error)) << error;
  }

  std::unique_ptr<OffscreenGl> gl_;
  World world_;
  std::unique_ptr<GlRenderer> renderer_;
  std::vector<std::uint8_t> pixels_;
};

TEST_P(GlRendererTest, EveryLibraryMeshShowsInItsPlaceFromAbove) {
  const std::vector<std::string> names = MeshLibrary::shared().names();
  std::vector<glm::vec3> places;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Five to a row, 3 units apart, from the top left: mesh 7 goes to x = 0, z = 4.5. Centres are
    // about 110 pixels apart, so the 80 pixel squares counted below do not overlap.
    places.push_back({-6.0f + 3.0f * static_cast<float>(i % 5), 0.0f, 7.5f - 3.0f * static_cast<float>(i / 5)});
    place(names[i], places.back(), 2.5f);
  }
  draw();
  keep(GetParam() ? "mesh-gallery-es.png" : "mesh-gallery.png");  // for looking at: every mesh from above
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == MeshLibrary::kParticle) continue;  // it faces the camera only when drawn as a particle
    EXPECT_GT(drawnAround(onScreen(places[i]), 40), 150) << names[i];
  }
  EXPECT_TRUE(isSky({2, 2})) << "the clear colour fills what nothing covers";
}

TEST_P(GlRendererTest, SharedMeshesAreOneInstancedDrawAndTheFirstMaterialIsTheLook) {
  for (int i = 0; i < 1000; ++i) {
    // The thousand bullets lie in a row from x = -8 to just under 8, well below the monster on the
    // screen, so they do not cover its pixel.
    place(MeshLibrary::kBulletMeshes[0], {-8.0f + 0.016f * static_cast<float>(i), 0.0f, -4.0f}, 0.2f);
  }
  const glm::vec3 monsterAt{0.0f, 0.0f, 3.0f};
  MeshRenderer& monster = place(MeshLibrary::kCube, monsterAt, 2.0f, {0.1f, 0.8f, 0.1f, 1.0f});
  monster.setMaterials({{"normal", {0.1f, 0.8f, 0.1f, 1.0f}}, {"hit", {1.0f, 0.1f, 0.1f, 1.0f}}});
  draw();
  // One call for all the bullets and one for the cube; the instances are 1000 + 1.
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 2u);
  EXPECT_EQ(renderer_->lastFrame().instances, 1001u);
  const glm::vec4 normal = pixel(onScreen(monsterAt));
  EXPECT_GT(normal.g, normal.r + 0.3f);
  // Setting one material makes the second look the current one, and the same pixel must turn from
  // green to red.
  monster.setMaterial(monster.materials()[1]);
  draw();
  const glm::vec4 other = pixel(onScreen(monsterAt));
  EXPECT_GT(other.r, other.g + 0.3f);
}

// A hit shows as white over whatever the look and the mesh's own colours are, for two frames.
TEST_P(GlRendererTest, AFlashingRendererIsDrawnWhiteUntilItsFlashEnds) {
  const glm::vec3 at{0.0f, 0.0f, 3.0f};
  MeshRenderer& monster = place(MeshLibrary::kMonsterMeshes[0], at, 2.5f, {0.1f, 0.3f, 0.9f, 1.0f});
  world_.runFrame(0.016f);
  draw();
  const glm::vec4 normal = pixel(onScreen(at));
  EXPECT_LT(normal.r, 0.6f);
  monster.flashWhite();
  EXPECT_TRUE(renderer_->prepare(world_, kSize)) << "a flash changes the frame";
  // Each round draws before it advances the world, so white is seen after zero and one frames
  // since the flash; the second runFrame ends it.
  for (int frame = 0; frame < 2; ++frame) {
    draw();
    const glm::vec4 white = pixel(onScreen(at));
    EXPECT_GT(std::min({white.r, white.g, white.b}), 0.8f) << "frame " << frame;
    world_.runFrame(0.016f);
  }
  draw();
  // Exact equality holds because nothing else in the scene has changed, so the flash must leave no
  // trace in the look.
  EXPECT_EQ(pixel(onScreen(at)), normal);
}

// A big blast's ring shows as a band around where it went off, and the view's flash lightens
// everything, the sky included, until it has faded.
TEST_P(GlRendererTest, ShockRingsBandTheGroundAndAScreenFlashLightensTheWholeView) {
  const glm::vec3 at{1.0f, 0.0f, 0.0f};
  SceneObject& blast = world_.createObject("Blast");
  blast.transform().setPosition(at);
  ShockRing& ring = blast.addComponent<ShockRing>();
  ring.radius = 4.0f;
  ring.seconds = 1.0f;
  ring.colour = {1.0f, 0.5f, 0.0f, 1.0f};
  world_.runFrame(0.5f);  // half way: the ring is most of the way out
  draw();
  // The radius is read at the same world time as the frame just drawn; running a frame in between
  // would move the band away from the sampled pixel.
  const glm::vec3 onBand = at + glm::vec3(ring.radiusNow(), 0.0f, 0.0f);
  const glm::vec4 band = pixel(onScreen(onBand));
  EXPECT_GT(band.r, band.b + 0.2f) << "orange over the sky";
  EXPECT_TRUE(isSky(onScreen(at))) << "a ring, not a disc";
  keep(GetParam() ? "shock-ring-es.png" : "shock-ring.png");

  ScreenFlash& flash = Camera::main(world_)->sceneObject().addComponent<ScreenFlash>();
  flash.seconds = 0.2f;
  ASSERT_TRUE(flash.flash(0.5f));
  draw();
  const glm::vec4 corner = pixel({5, 5});
  // Only red and green are checked: the sky's blue is already 0.95 and has hardly any room to
  // rise.
  EXPECT_GT(corner.r, kSky.r + 0.15f);
  EXPECT_GT(corner.g, kSky.g + 0.1f);
  // 0.25 s outlasts the flash's 0.2 s. The ring is still alive, but its 4 units do not reach this
  // corner.
  world_.runFrame(0.25f);
  draw();
  EXPECT_TRUE(isSky({5, 5})) << "faded";
}

// A still scene need not be drawn again; anything that moves or changes colour must be.
TEST_P(GlRendererTest, SaysWhetherTheFrameDiffersFromTheOneLastDrawn) {
  MeshRenderer& plane = place(MeshLibrary::planeMesh(0), {0.0f, 0.0f, 0.0f}, 2.0f);
  EXPECT_TRUE(renderer_->prepare(world_, kSize)) << "nothing drawn yet";
  // submit() makes the prepared frame the one later calls are compared with. Prepare alone does
  // not, as the two calls after it show.
  renderer_->submit();
  EXPECT_FALSE(renderer_->prepare(world_, kSize));
  EXPECT_FALSE(renderer_->prepare(world_, kSize)) << "collected again without drawing: still the same";
  plane.transform().setPosition({0.5f, 0.0f, 0.0f});
  EXPECT_TRUE(renderer_->prepare(world_, kSize));
  renderer_->submit();
  plane.setMaterial({"hit", {1.0f, 0.0f, 0.0f, 1.0f}});
  EXPECT_TRUE(renderer_->prepare(world_, kSize));
  renderer_->submit();
  EXPECT_TRUE(renderer_->prepare(world_, {kSize.x, kSize.y - 1})) << "another drawable size";
  renderer_->submit();
  plane.sceneObject().setActive(false);
  // The size stays at the one last submitted, so the vanished plane is the only difference left to
  // notice.
  EXPECT_TRUE(renderer_->prepare(world_, {kSize.x, kSize.y - 1}));
}

TEST_P(GlRendererTest, TranslucentShieldBlendsOverWhatIsBehindIt) {
  const glm::vec3 at{2.0f, 0.0f, 0.0f};
  place(MeshLibrary::kCube, at, 1.5f, {1.0f, 0.0f, 0.0f, 1.0f});
  place(MeshLibrary::kShield, at + glm::vec3(0.0f, 1.0f, 0.0f), 3.0f, {0.0f, 0.4f, 1.0f, 0.4f});
  draw();
  // Straight above the cube both colours must be present: an opaque shield would lose the red, a
  // missing one the blue.
  const glm::vec4 c = pixel(onScreen(at));
  EXPECT_GT(c.r, 0.3f) << "the red cube shows through";
  EXPECT_GT(c.b, 0.2f) << "tinted by the shield";
  const glm::vec4 edge = pixel(onScreen(at + glm::vec3(1.3f, 0.0f, 0.0f)));
  EXPECT_GT(edge.b, edge.r) << "the shield over the sky, beside the cube";
  EXPECT_FALSE(isSky(onScreen(at + glm::vec3(1.3f, 0.0f, 0.0f))));
}

TEST_P(GlRendererTest, TranslucentShapesBlendFarthestFirstWhateverTheirMesh) {
  const glm::vec3 at{-3.0f, 0.0f, -3.0f};
  // Drawing in order of creation would blend the blue ball last and let it dominate. The cube is 3
  // units nearer the eye, so it has to come last although it was made first.
  place(MeshLibrary::kCube, at + glm::vec3(0.0f, 3.0f, 0.0f), 1.0f, {1.0f, 0.0f, 0.0f, 0.6f});  // near, made first
  place(MeshLibrary::kSphere, at, 3.0f, {0.0f, 0.0f, 1.0f, 0.6f});
  draw();
  const glm::vec4 c = pixel(onScreen(at));
  EXPECT_GT(c.r, c.b) << "the nearer red cube is blended over the farther blue ball";
}

TEST_P(GlRendererTest, ShadowsDarkenTheGroundButNotWhatFliesAbove) {
  const glm::vec4 roofRed{0.75f, 0.15f, 0.12f, 1.0f};
  place(MeshLibrary::kGround, {0.0f, -6.0f, 0.0f}, 30.0f, roofRed);
  const glm::vec3 shaded{-3.0f, 0.0f, 2.0f};
  const glm::vec3 open{-3.0f, 0.0f, -2.0f};
  place(MeshLibrary::kShadow, shaded + glm::vec3(0.0f, -2.0f, 0.0f), 3.0f, {0.0f, 0.0f, 0.0f, 0.5f});
  // The same bullet stands once over the shadow and once over open ground, so any difference
  // between the two comes from the shadow.
  for (const glm::vec3 at : {shaded, open}) place(MeshLibrary::kBulletMeshes[0], at, 0.6f);
  draw();
  const glm::vec4 ground = pixel(onScreen({0.0f, 0.0f, -5.0f}));
  // 0.8 units aside clears the bullet but still looks down onto the shadow, which is 2 units
  // lower.
  const glm::vec4 beside = pixel(onScreen(shaded + glm::vec3(0.8f, 0.0f, 0.0f)));
  EXPECT_LT(beside.r, ground.r * 0.8f) << "the shadow darkens the ground";
  const glm::vec4 bulletInShadow = pixel(onScreen(shaded));
  const glm::vec4 bulletInOpen = pixel(onScreen(open));
  EXPECT_NEAR(bulletInShadow.g, bulletInOpen.g, 0.03f) << "a bullet above the shadow is not darkened by it";
}

// Shots fly over the scenery wherever the others of their look are, even far off beyond the
// screen's edge, farther from the eye than the ground straight below it.
TEST_P(GlRendererTest, ShotsAreDrawnOverTheSceneryBelowThemWhereverTheirFellowsFly) {
  const glm::vec3 at{1.0f, 0.0f, 1.0f};
  place(MeshLibrary::kHouse, at + glm::vec3(0.0f, -6.0f, 0.0f), 3.0f);
  place(MeshLibrary::kBulletMeshes[0], at, 0.6f);
  // This one is about 34.5 units from the eye, the ground under the first shot only 23. Ranking
  // the whole group of shots by its farthest member would put the visible one behind the house.
  place(MeshLibrary::kBulletMeshes[0], {0.0f, 0.0f, 30.0f}, 0.6f);
  draw();
  const glm::vec4 shot = pixel(onScreen(at));
  EXPECT_GT(shot.r, shot.g + 0.3f) << "the shot's magenta core, not the house";
  EXPECT_GT(shot.b, shot.g + 0.2f);
}

TEST_P(GlRendererTest, ParticlesAndStandInsAreDrawn) {
  SceneObject& jet = world_.createObject("jet");
  jet.transform().setPosition({-4.0f, 0.0f, 0.0f});
  auto& particles = jet.addComponent<ParticleSystem>();
  particles.startColor = {1.0f, 0.9f, 0.2f, 1.0f};
  particles.startSpeed = 0.0f;  // they stay where they are born
  // With no speed all twenty lie on one spot, so a single pixel is enough to find them.
  particles.emit(20);
  SceneObject& ball = world_.createObject("ball");
  ball.transform().setPosition({4.0f, 0.0f, 0.0f});
  ball.addComponent<MeshRenderer>(std::vector<Material>{{"plain", {0.2f, 0.2f, 0.2f, 1.0f}}});
  ball.addComponent<SphereCollider>().setRadius(1.0f);
  draw();
  const glm::vec4 spark = pixel(onScreen({-4.0f, 0.0f, 0.0f}));
  EXPECT_GT(spark.r, 0.8f);
  EXPECT_LT(spark.b, 0.5f);
  EXPECT_LT(pixel(onScreen({4.0f, 0.0f, 0.0f})).r, 0.3f) << "a mesh renderer without a mesh is its collider's ball";
  EXPECT_TRUE(isSky(onScreen({5.3f, 0.0f, 0.0f}))) << "no larger than the collider";
  // The ball of radius 1 around x = 4 ends near x = 5: 4.8 must be covered and 5.3 must not, which
  // pins its size from both sides.
  EXPECT_FALSE(isSky(onScreen({4.8f, 0.0f, 0.0f})));
}

// Runs each test twice, with false named Core33 and true Es30. The same flag picks the context,
// the renderer's dialect and the picture's file name.
INSTANTIATE_TEST_SUITE_P(Dialects, GlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& tested) { return tested.param ? "Es30" : "Core33"; });

}  // namespace
