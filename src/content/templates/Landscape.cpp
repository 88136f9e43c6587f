#include "content/templates/Landscape.h"

#include <array>
#include <string>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
#include "scenery/CloudDecarationGenerator.h"
#include "scenery/CloudMovementLoop.h"
#include "scenery/RoadDecarationGenerator.h"
#include "scenery/RotationSpaceBackground.h"
#include "scenery/Scrolling.h"

namespace {

// The camera is 15 above the play area and sees 60° from top to bottom: on ground 35 below the
// play area that is 29 either side of it along Z (32 with a shake), 51 either side across a 16:9
// window and 67 across 21:9. So far down, the country passes at half the play area's pace.
constexpr float kGroundDepth = 35.0f;
constexpr float kTileLength = 70.0f;
constexpr float kTileWidth = 160.0f;
// A tile goes round when its centre is 70 behind the camera: its near edge is then still 35
// behind, out of view, and the three tiles reach 105 ahead.
const glm::vec3 kStartLine{0.0f, 0.0f, -70.0f};
// The tiles slide one by one, so far from the origin rounding can open a hair's gap between two:
// their grass reaches a little under the next tile.
constexpr float kTileOverlap = 1.0f;
// On top of the play area's own advance: the country keeps passing while the rig holds still.
constexpr float kSlideSpeed = 1.5f;

// Rows of blocks 10 long along each tile: the road, 11-wide blocks beside it, and 22-wide ones
// at the sides that only wide windows show.
constexpr float kPieceLength = 10.0f;
constexpr std::int32_t kPiecesPerTile = 7;
constexpr float kRoadX = -7.0f;
constexpr float kSeamOverlap = 0.3f;
constexpr std::array<float, 5> kNearRows{2.5f, 13.5f, -16.5f, 24.5f, -27.5f};
constexpr std::array<float, 2> kFarRows{41.0f, -44.0f};

// Clouds float 12 below the play area, so they never hide a bullet or a monster.
constexpr float kCloudHeight = 23.0f;
constexpr float kCloudStep = 23.0f;
constexpr std::int32_t kCloudsPerTile = 3;
constexpr float kCloudScatterX = 12.0f;
constexpr float kCloudScatterY = 2.0f;
constexpr float kCloudDrift = 28.0f;   // the band reaches 40 either side, past any window's edge
constexpr float kCloudSpeed = 0.012f;  // per frame: about 0.7 a second at 60 frames a second

// Lifted a little above what they lie on, so that flat shapes never flicker through it.
constexpr float kLayer = 0.05f;

const glm::vec4 kGrass{0.46f, 0.69f, 0.34f, 1.0f};
const glm::vec4 kMeadow{0.52f, 0.74f, 0.38f, 1.0f};
const glm::vec4 kPasture{0.38f, 0.6f, 0.3f, 1.0f};
const glm::vec4 kWheat{0.86f, 0.78f, 0.44f, 1.0f};
const glm::vec4 kPloughed{0.6f, 0.45f, 0.3f, 1.0f};
const glm::vec4 kWater{0.3f, 0.56f, 0.8f, 1.0f};
const glm::vec4 kAsphalt{0.42f, 0.42f, 0.46f, 1.0f};
const glm::vec4 kVerge{0.7f, 0.66f, 0.52f, 1.0f};
const glm::vec4 kPaint{0.95f, 0.95f, 0.9f, 1.0f};
const glm::vec4 kFleece{0.95f, 0.94f, 0.88f, 1.0f};
const glm::vec4 kAsIs{1.0f, 1.0f, 1.0f, 1.0f};  // the mesh's own colours
const glm::vec4 kDarkLeaves{0.78f, 0.88f, 0.8f, 1.0f};
// Opaque: translucent shapes are blended after the images drawn from above, so a translucent
// cloud would paint over the bullets flying above it.
const glm::vec4 kCloud{1.0f, 1.0f, 1.0f, 1.0f};

SceneObject& part(SceneObject& parent, const char* mesh, const glm::vec4& colour, const glm::vec3& at,
                  const glm::vec3& size, float heading = 0.0f) {
  SceneObject& object = parent.world().createObject(mesh, &parent.transform());
  object.transform().setLocalPosition(at);
  object.transform().setLocalEulerAngles({0.0f, heading, 0.0f});
  object.transform().setLocalScale(size);
  object.addComponent<MeshRenderer>(std::vector<Material>{{mesh, colour}}).mesh = mesh;
  return object;
}

SceneObject& patch(SceneObject& parent, const glm::vec4& colour, const glm::vec3& at, glm::vec2 size,
                   float heading = 0.0f) {
  return part(parent, MeshLibrary::kGround, colour, at + glm::vec3(0.0f, kLayer, 0.0f), {size.x, 1.0f, size.y},
              heading);
}

void tree(SceneObject& parent, const glm::vec3& at, float height, const glm::vec4& colour = kAsIs) {
  part(parent, MeshLibrary::kTree, colour, at + glm::vec3(0.0f, height / 2.0f, 0.0f), glm::vec3(height));
}

void rock(SceneObject& parent, const glm::vec3& at, float size, float heading) {
  part(parent, MeshLibrary::kRock, kAsIs, at + glm::vec3(0.0f, size * 0.2f, 0.0f), {size, size, size * 0.8f}, heading);
}

void house(SceneObject& parent, const glm::vec3& at, float heading) {
  part(parent, MeshLibrary::kHouse, kAsIs, at + glm::vec3(0.0f, 0.6f, 0.0f), {1.4f, 1.2f, 2.0f}, heading);
}

// --- road pieces: 10 long, the verge on their +X side (a turned copy has it on the other) ---

void roadway(SceneObject& piece) {
  // A touch longer than the step, so that no seam of grass shows where two pieces meet.
  patch(piece, kVerge, {0.0f, 0.0f, 0.0f}, {3.4f, kPieceLength + kSeamOverlap});
  patch(piece, kAsphalt, {0.0f, kLayer, 0.0f}, {2.5f, kPieceLength + kSeamOverlap});
  for (const float z : {-2.5f, 2.5f}) patch(piece, kPaint, {0.0f, 2.0f * kLayer, z}, {0.14f, 2.0f});
}

std::vector<TemplateRef> roadPieces() {
  return {
      MakeTemplate("Road.Open", roadway),
      MakeTemplate("Road.Avenue",
                   [](SceneObject& piece) {
                     roadway(piece);
                     for (const float z : {-3.5f, 0.0f, 3.5f}) tree(piece, {2.6f, 0.0f, z}, 1.6f);
                   }),
      MakeTemplate("Road.Hamlet",
                   [](SceneObject& piece) {
                     roadway(piece);
                     house(piece, {2.8f, 0.0f, -2.0f}, 0.0f);
                     house(piece, {3.0f, 0.0f, 2.2f}, 90.0f);
                     tree(piece, {-2.8f, 0.0f, 1.0f}, 1.5f);
                   }),
      MakeTemplate("Road.Boulders",
                   [](SceneObject& piece) {
                     roadway(piece);
                     rock(piece, {2.7f, 0.0f, -1.5f}, 1.1f, 20.0f);
                     rock(piece, {3.1f, 0.0f, 2.8f}, 0.7f, 70.0f);
                   }),
  };
}

// --- country pieces: 11 × 10 blocks ---

// Fields lie a little askew, so that the blocks do not read as a grid.
TemplateRef field(const char* name, const glm::vec4& colour, float heading) {
  return MakeTemplate(name, [colour, heading](SceneObject& piece) {
    patch(piece, colour, {0.0f, 0.0f, 0.0f}, {9.2f, 8.4f}, heading);
  });
}

// A field with a hedge of small trees along one side.
TemplateRef hedged(const char* name, const glm::vec4& colour) {
  return MakeTemplate(name, [colour](SceneObject& piece) {
    patch(piece, colour, {-0.6f, 0.0f, 0.0f}, {8.2f, 8.8f}, -3.0f);
    for (const float z : {-3.6f, -1.2f, 1.2f, 3.6f}) tree(piece, {4.5f, 0.0f, z}, 1.1f, kDarkLeaves);
  });
}

TemplateRef flock() {
  return MakeTemplate("Country.Flock", [](SceneObject& piece) {
    patch(piece, kPasture, {0.0f, 0.0f, 0.0f}, {9.4f, 8.6f}, 4.0f);
    constexpr std::array<glm::vec3, 5> kSheep{
        {{-2.0f, 0.0f, 1.5f}, {-1.2f, 0.0f, 2.2f}, {1.5f, 0.0f, -0.5f}, {2.3f, 0.0f, 0.4f}, {-0.5f, 0.0f, -2.8f}}};
    for (std::size_t i = 0; i < kSheep.size(); ++i) {
      patch(piece, kFleece, kSheep[i] + glm::vec3(0.0f, kLayer, 0.0f), {0.35f, 0.5f}, 30.0f * static_cast<float>(i));
    }
  });
}

TemplateRef orchard() {
  return MakeTemplate("Country.Orchard", [](SceneObject& piece) {
    patch(piece, kMeadow, {0.0f, 0.0f, 0.0f}, {9.4f, 8.8f});
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
      for (const float z : {-3.0f, 0.0f, 3.0f}) tree(piece, {x, 0.0f, z}, 1.2f);
    }
  });
}

TemplateRef strips() {
  return MakeTemplate("Country.Strips", [](SceneObject& piece) {
    patch(piece, kWheat, {-2.5f, 0.0f, 0.0f}, {4.4f, 8.8f});
    patch(piece, kPloughed, {2.5f, 0.0f, 0.0f}, {4.4f, 8.8f});
  });
}

TemplateRef wood() {
  return MakeTemplate("Country.Wood", [](SceneObject& piece) {
    patch(piece, kPasture, {0.0f, 0.0f, 0.0f}, {10.0f, 9.4f});
    constexpr std::array<glm::vec3, 7> kTrees{{{-3.5f, 0.0f, -3.0f},
                                               {-1.0f, 0.0f, -3.6f},
                                               {2.6f, 0.0f, -2.2f},
                                               {-2.6f, 0.0f, 0.6f},
                                               {0.6f, 0.0f, 0.0f},
                                               {3.4f, 0.0f, 1.8f},
                                               {-0.8f, 0.0f, 3.4f}}};
    for (std::size_t i = 0; i < kTrees.size(); ++i) {
      tree(piece, kTrees[i], 1.6f + 0.25f * static_cast<float>(i % 3), i % 2 == 0 ? kAsIs : kDarkLeaves);
    }
  });
}

TemplateRef pond() {
  return MakeTemplate("Country.Pond", [](SceneObject& piece) {
    part(piece, MeshLibrary::kGround, kWater, {0.0f, kLayer, 0.0f}, {7.0f, 1.0f, 6.0f}, 20.0f);
    part(piece, MeshLibrary::kIsland, kAsIs, {0.6f, 0.1f, 0.4f}, {2.6f, 1.2f, 2.2f}, 40.0f);
    tree(piece, {0.6f, 0.2f, 0.4f}, 1.2f);
    rock(piece, {-3.8f, 0.0f, 2.8f}, 0.9f, 10.0f);
    tree(piece, {3.9f, 0.0f, -3.4f}, 1.6f, kDarkLeaves);
  });
}

TemplateRef farm() {
  return MakeTemplate("Country.Farm", [](SceneObject& piece) {
    patch(piece, kWheat, {1.5f, 0.0f, 0.0f}, {6.0f, 8.8f});
    house(piece, {-3.2f, 0.0f, -1.5f}, 90.0f);
    house(piece, {-3.4f, 0.0f, 1.0f}, 0.0f);
    tree(piece, {-3.4f, 0.0f, 3.4f}, 1.8f);
  });
}

TemplateRef meadow() {
  return MakeTemplate("Country.Meadow", [](SceneObject& piece) {
    patch(piece, kMeadow, {0.0f, 0.0f, 0.0f}, {10.4f, 9.6f});
    rock(piece, {2.8f, 0.0f, -2.2f}, 0.9f, 35.0f);
    tree(piece, {-2.4f, 0.0f, 2.8f}, 1.6f);
  });
}

std::vector<TemplateRef> nearPieces() {
  return {field("Country.Wheat", kWheat, 3.0f),
          field("Country.Ploughed", kPloughed, -4.0f),
          hedged("Country.HedgedWheat", kWheat),
          hedged("Country.HedgedPasture", kPasture),
          strips(),
          flock(),
          orchard(),
          wood(),
          pond(),
          farm(),
          meadow()};
}

// Wide windows only glimpse these 22-wide blocks: two fields each, or a copse, a few shapes apiece.
TemplateRef fields(const char* name, const glm::vec4& left, const glm::vec4& right) {
  return MakeTemplate(name, [left, right](SceneObject& piece) {
    patch(piece, left, {-5.5f, 0.0f, 0.0f}, {9.8f, 8.8f});
    patch(piece, right, {5.5f, 0.0f, 0.0f}, {9.8f, 8.8f});
  });
}

TemplateRef copse() {
  return MakeTemplate("Far.Copse", [](SceneObject& piece) {
    patch(piece, kPasture, {2.0f, 0.0f, 0.0f}, {14.0f, 9.0f});
    for (const glm::vec3& at :
         {glm::vec3{-2.0f, 0.0f, -2.5f}, glm::vec3{2.5f, 0.0f, 1.5f}, glm::vec3{6.0f, 0.0f, -1.0f}}) {
      tree(piece, at, 1.9f);
    }
  });
}

std::vector<TemplateRef> farPieces() {
  return {fields("Far.WheatPasture", kWheat, kPasture), fields("Far.PloughedMeadow", kPloughed, kMeadow),
          fields("Far.PastureWheat", kPasture, kWheat), copse(), MakeTemplate("Far.Grass", [](SceneObject&) {})};
}

// --- clouds: loose groups of puffs, drifting together ---

TemplateRef cloud(const char* name, std::vector<glm::vec4> puffs) {  // each puff's place and size
  return MakeTemplate(name, [puffs = std::move(puffs)](SceneObject& root) {
    for (const glm::vec4& puff : puffs) {
      part(root, MeshLibrary::kSoftCloud, kCloud, {puff.x, puff.y, puff.z}, {puff.w, puff.w * 0.35f, puff.w * 0.7f});
    }
    CloudMovementLoop& loop = root.addComponent<CloudMovementLoop>();
    loop.xSpeed = kCloudSpeed;
  });
}

std::vector<TemplateRef> clouds() {
  return {cloud("Cloud.Wisp", {{0.0f, 0.0f, 0.0f, 6.0f}}),
          cloud("Cloud.Pair", {{-2.2f, 0.0f, -1.0f, 7.0f}, {2.6f, 0.4f, 1.4f, 5.5f}}),
          cloud("Cloud.Bank", {{-3.5f, 0.0f, 0.6f, 7.5f}, {1.8f, 0.5f, -1.2f, 8.5f}, {5.2f, -0.3f, 2.4f, 5.5f}})};
}

void row(World& world, SceneObject& tile, const char* name, float x, const std::vector<TemplateRef>& pieces) {
  SceneObject& object = world.createObject(name, &tile.transform());
  object.transform().setLocalPosition({x, 0.0f, (kPieceLength - kTileLength) / 2.0f});
  RoadDecarationGenerator& generator = object.addComponent<RoadDecarationGenerator>();
  generator.decaPrefabs = pieces;
  generator.plus = {0.0f, 0.0f, kPieceLength};
  generator.numberOfBlocks = kPiecesPerTile;
}

void cloudRow(World& world, SceneObject& tile, const std::vector<TemplateRef>& templates) {
  SceneObject& object = world.createObject("Clouds", &tile.transform());
  // Each cloud sits one step on from the one before: a step short of the tile's centre, on it,
  // and a step past it.
  object.transform().setLocalPosition({0.0f, kCloudHeight, -(kCloudsPerTile + 1) * kCloudStep / 2.0f});
  CloudDecarationGenerator& generator = object.addComponent<CloudDecarationGenerator>();
  generator.decaPrefabs = templates;
  generator.plus = {0.0f, 0.0f, kCloudStep};
  generator.xRange = kCloudScatterX;
  generator.yRange = kCloudScatterY;
  generator.numberOfBlocks = kCloudsPerTile;
  generator.cloudXLength = kCloudDrift;
}

}  // namespace

void Landscape::addTo(World& world) {
  // Looked up rather than taken from the registered instance: while a scene is built, its rig
  // has not woken yet.
  const Scrolling* rig = world.findObjectOfType<Scrolling>();
  SceneObject& strip = world.createObject("Background", rig ? &rig->transform() : nullptr);
  strip.transform().setLocalPosition({0.0f, -kGroundDepth, 0.0f});
  RotationSpaceBackground& background = strip.addComponent<RotationSpaceBackground>();
  background.speed = kSlideSpeed;
  background.originStart = kStartLine;
  background.imageLength = kTileLength;

  const std::vector<TemplateRef> road = roadPieces();
  const std::vector<TemplateRef> near = nearPieces();
  const std::vector<TemplateRef> far = farPieces();
  const std::vector<TemplateRef> sky = clouds();
  // The tiles lie in the world, not under the rig: the play area passes over them.
  SceneObject& land = world.createObject("Landscape");
  const glm::vec3 start = background.startInWorld();
  for (std::size_t i = 0; i < RotationSpaceBackground::kImageCount; ++i) {
    SceneObject& tile = world.createObject("Tile" + std::to_string(i), &land.transform());
    tile.transform().setPosition(start + glm::vec3(0.0f, 0.0f, static_cast<float>(i) * kTileLength));
    part(tile, MeshLibrary::kGround, kGrass, {0.0f, 0.0f, 0.0f}, {kTileWidth, 1.0f, kTileLength + kTileOverlap});
    row(world, tile, "Road", kRoadX, road);
    for (const float x : kNearRows) row(world, tile, "Fields", x, near);
    for (const float x : kFarRows) row(world, tile, "Fields", x, far);
    cloudRow(world, tile, sky);
    background.images[i] = tile;
  }
}
