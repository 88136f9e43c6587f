/*
 * Builds the ground and clouds that pass beneath the play area. Tables pair each name a stage file
 * may use with a maker, which turns the stage's palette into a template built from tinted and
 * scaled copies of a few meshes. `addTo` looks the stage's names up in those tables, lays a line
 * of ground tiles in the world, and gives each tile rows of generators that hold the templates and
 * the step between blocks. A background component on a strip under the rig receives the tiles,
 * along with their length and starting line. The public name lists are read from the same tables,
 * so what a stage may ask for and what can be made stay in step.
 */
#include "content/templates/Landscape.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/stage/Stage.h"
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
// 80 either side of the centre, so even the 67 that a 21:9 window sees leaves 13 to spare.
constexpr float kTileWidth = 160.0f;
// A tile goes round when its centre is 70 behind the camera: its near edge is then still 35
// behind, out of view, and the three tiles reach 105 ahead.
const glm::vec3 kStartLine{0.0f, 0.0f, -70.0f};
// The tiles slide one by one, so far from the origin rounding can open a hair's gap between two:
// their grass reaches a little under the next tile.
constexpr float kTileOverlap = 1.0f;

// Rows of blocks 10 long along each tile: the road, 11-wide blocks beside it, and 22-wide ones
// at the sides that only wide windows show.
constexpr float kPieceLength = 10.0f;
// 7 pieces of 10 make up the 70 of a tile. Change one of the three numbers and the others must
// follow, or the rows stop short of the tile's end or run into the next one.
constexpr std::int32_t kPiecesPerTile = 7;
// The road takes the 8-wide gap that the near rows leave between -11 and -3, so this is the middle
// of that gap. Move it only together with the rows.
constexpr float kRoadX = -7.0f;
constexpr float kSeamOverlap = 0.3f;
constexpr std::array<float, 5> kNearRows{2.5f, 13.5f, -16.5f, 24.5f, -27.5f};
// Centres of 22-wide blocks that carry on where the near rows end: 30 to 52 on one side, -55 to
// -33 on the other. Beyond them a very wide window sees bare ground.
constexpr std::array<float, 2> kFarRows{41.0f, -44.0f};

// Lifted a little above what they lie on, so that flat shapes never flicker through it.
constexpr float kLayer = 0.05f;

const glm::vec4 kAsIs{1.0f, 1.0f, 1.0f, 1.0f};  // the mesh's own colours

// Everything on the ground is made here, as a child of `parent` in that parent's own space, so a
// piece moves as a whole with its root. `at` is where the mesh's origin goes: a caller that wants
// something to stand on the ground has to lift it, as the helpers below do. The heading is in
// degrees about the vertical.
SceneObject& part(SceneObject& parent, const char* mesh, const glm::vec4& colour, const glm::vec3& at,
                  const glm::vec3& size, float heading = 0.0f) {
  SceneObject& object = parent.world().createObject(mesh, &parent.transform());
  object.transform().setLocalPosition(at);
  object.transform().setLocalEulerAngles({0.0f, heading, 0.0f});
  object.transform().setLocalScale(size);
  object.addComponent<MeshRenderer>(std::vector<Material>{{mesh, colour}}).mesh = mesh;
  return object;
}

// A flat shape, its size given along X and Z. The lift of one layer is added to whatever height
// the caller passes: 0 ends at 0.05, `kLayer` at 0.10 and twice `kLayer` at 0.15. Shapes of
// different colours that overlap need different layers.
SceneObject& patch(SceneObject& parent, const glm::vec4& colour, const glm::vec3& at, glm::vec2 size,
                   float heading = 0.0f) {
  return part(parent, MeshLibrary::kGround, colour, at + glm::vec3(0.0f, kLayer, 0.0f), {size.x, 1.0f, size.y},
              heading);
}

// `at` is the foot of the tree: the mesh is raised by half its height, and the one height scales
// it in all directions.
void tree(SceneObject& parent, const glm::vec3& at, float height, const glm::vec4& colour = kAsIs) {
  part(parent, MeshLibrary::kTree, colour, at + glm::vec3(0.0f, height / 2.0f, 0.0f), glm::vec3(height));
}

// Raised by only a fifth of its size rather than half, so that a rock sits sunk into the ground
// instead of resting on it. It is a little shorter along its own Z.
void rock(SceneObject& parent, const glm::vec3& at, float size, float heading) {
  part(parent, MeshLibrary::kRock, kAsIs, at + glm::vec3(0.0f, size * 0.2f, 0.0f), {size, size, size * 0.8f}, heading);
}

// One fixed size for every house; the 0.6 is half its height of 1.2 and has to change with it.
void house(SceneObject& parent, const glm::vec3& at, float heading) {
  part(parent, MeshLibrary::kHouse, kAsIs, at + glm::vec3(0.0f, 0.6f, 0.0f), {1.4f, 1.2f, 2.0f}, heading);
}

// Each kind of piece by the name a stage file gives it, made in the stage's palette.
using PieceMaker = std::function<TemplateRef(const StagePalette&)>;
using PieceKinds = std::vector<std::pair<std::string, PieceMaker>>;

// --- road pieces: 10 long, the verge on their +X side (a turned copy has it on the other) ---

void roadway(SceneObject& piece, const StagePalette& p) {
  // A touch longer than the step, so that no seam of grass shows where two pieces meet.
  patch(piece, p.verge, {0.0f, 0.0f, 0.0f}, {3.4f, kPieceLength + kSeamOverlap});
  // Passing one layer here puts the asphalt at 0.10, above the verge at 0.05. The verge shows 0.45
  // wide on either side of it.
  patch(piece, p.asphalt, {0.0f, kLayer, 0.0f}, {2.5f, kPieceLength + kSeamOverlap});
  // Two dashes of 2, from -3.5 to -1.5 and from 1.5 to 3.5. The gap between them is 3, and so is
  // the gap across the seam to the next piece (1.5 at either end), so the line runs on evenly.
  for (const float z : {-2.5f, 2.5f}) patch(piece, p.paint, {0.0f, 2.0f * kLayer, z}, {0.14f, 2.0f});
}

// The table is built on the first call and then kept, so references into it stay good. Each maker
// copies the palette into its template's builder, which therefore does not depend on the caller's
// palette living on. The strings are what stage files spell out: renaming one breaks the stages
// that use it.
const PieceKinds& roadMakers() {
  static const PieceKinds kinds{
      {"open",
       [](const StagePalette& p) { return MakeTemplate("Road.Open", [p](SceneObject& piece) { roadway(piece, p); }); }},
      {"avenue",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Avenue", [p](SceneObject& piece) {
           roadway(piece, p);
           // At 2.6 the trees stand beyond the verge, whose edge is at 1.7.
           for (const float z : {-3.5f, 0.0f, 3.5f}) tree(piece, {2.6f, 0.0f, z}, 1.6f);
         });
       }},
      {"hamlet",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Hamlet", [p](SceneObject& piece) {
           roadway(piece, p);
           house(piece, {2.8f, 0.0f, -2.0f}, 0.0f);
           house(piece, {3.0f, 0.0f, 2.2f}, 90.0f);
           // The one thing on the -X side, so that the road does not look built up on one side
           // only.
           tree(piece, {-2.8f, 0.0f, 1.0f}, 1.5f);
         });
       }},
      {"boulders",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Boulders", [p](SceneObject& piece) {
           roadway(piece, p);
           rock(piece, {2.7f, 0.0f, -1.5f}, 1.1f, 20.0f);
           rock(piece, {3.1f, 0.0f, 2.8f}, 0.7f, 70.0f);
         });
       }},
      {"quay",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Quay", [p](SceneObject& piece) {
           roadway(piece, p);
           // Widens the verge on the -X side, from -3.2 to -1.6. It runs 0.1 under the edge of the
           // road's own verge at -1.7; both have the same colour and height, so the join does not
           // show.
           patch(piece, p.verge, {-2.4f, 0.0f, 0.0f}, {1.6f, kPieceLength + kSeamOverlap});
           for (const float z : {-4.0f, 0.0f, 4.0f}) rock(piece, {-3.0f, 0.0f, z}, 0.35f, 45.0f);  // bollards
         });
       }},
      {"canyon",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Canyon", [p](SceneObject& piece) {
           roadway(piece, p);
           // Walls of red rock close in on both sides.
           for (const float side : {-1.0f, 1.0f}) {
             // The red ground starts at 2.2 from the road's centre, clear of the verge, and runs
             // past the seam at both ends so that the walls look unbroken from piece to piece.
             patch(piece, p.ploughed, {side * 4.2f, 0.0f, 0.0f}, {4.0f, kPieceLength + kSeamOverlap});
             // `side` turns the Z offset round as well, so the walls are staggered: the big rock
             // at -2.6 on the right faces the small one at -2.4 on the left, and the other way
             // about at the far end.
             rock(piece, {side * 3.6f, 0.0f, -2.6f * side}, 2.2f, 30.0f * side);
             rock(piece, {side * 4.4f, 0.0f, 2.4f * side}, 1.6f, 75.0f);
           }
         });
       }},
      {"street",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Street", [p](SceneObject& piece) {
           roadway(piece, p);
           // Street lamps along the verge: points of light on the dark.
           for (const float z : {-3.75f, -1.25f, 1.25f, 3.75f}) {
             // 2.5 apart, also across the seam (from 3.75 to 6.25), so a run of streets has evenly
             // spaced lamps. The 45° turn makes each square a diamond; two layers plus the patch's
             // own put it above the asphalt's edge.
             patch(piece, p.paint, {1.5f, 2.0f * kLayer, z}, {0.3f, 0.3f}, 45.0f);
           }
         });
       }},
      {"switchback",
       [](const StagePalette& p) {
         return MakeTemplate("Road.Switchback", [p](SceneObject& piece) {
           roadway(piece, p);
           patch(piece, p.fleece, {3.4f, 0.0f, -1.0f}, {2.6f, 5.0f}, 12.0f);
           rock(piece, {3.0f, 0.0f, 3.0f}, 1.4f, 50.0f);
           rock(piece, {-2.9f, 0.0f, -2.8f}, 1.0f, 15.0f);
         });
       }},
  };
  return kinds;
}

// --- country pieces: 11 × 10 blocks ---

// Fields lie a little askew, so that the blocks do not read as a grid.
TemplateRef field(const char* name, const glm::vec4& colour, float heading) {
  // 9.2 by 8.4 leaves a border of grass within the 11 by 10 block, and room to turn: at 4° a
  // corner reaches about 4.9 along X and 4.5 along Z, still inside 5.5 and 5.
  return MakeTemplate(name, [colour, heading](SceneObject& piece) {
    patch(piece, colour, {0.0f, 0.0f, 0.0f}, {9.2f, 8.4f}, heading);
  });
}

// A field with a hedge of small trees along one side.
TemplateRef hedged(const char* name, const glm::vec4& colour, const glm::vec4& leaves) {
  return MakeTemplate(name, [colour, leaves](SceneObject& piece) {
    // Shifted by -0.6 to make room for the hedge: the field ends near 3.5 and the trees stand at
    // 4.5.
    patch(piece, colour, {-0.6f, 0.0f, 0.0f}, {8.2f, 8.8f}, -3.0f);
    for (const float z : {-3.6f, -1.2f, 1.2f, 3.6f}) tree(piece, {4.5f, 0.0f, z}, 1.1f, leaves);
  });
}

TemplateRef flock(const StagePalette& p) {
  return MakeTemplate("Country.Flock", [p](SceneObject& piece) {
    patch(piece, p.pasture, {0.0f, 0.0f, 0.0f}, {9.4f, 8.6f}, 4.0f);
    constexpr std::array<glm::vec3, 5> kSheep{
        {{-2.0f, 0.0f, 1.5f}, {-1.2f, 0.0f, 2.2f}, {1.5f, 0.0f, -0.5f}, {2.3f, 0.0f, 0.4f}, {-0.5f, 0.0f, -2.8f}}};
    for (std::size_t i = 0; i < kSheep.size(); ++i) {
      // One layer above the pasture they stand on. Each sheep is turned 30° further than the one
      // before, from 0° to 120°, so that the flock does not face one way.
      patch(piece, p.fleece, kSheep[i] + glm::vec3(0.0f, kLayer, 0.0f), {0.35f, 0.5f}, 30.0f * static_cast<float>(i));
    }
  });
}

TemplateRef orchard(const StagePalette& p) {
  return MakeTemplate("Country.Orchard", [p](SceneObject& piece) {
    patch(piece, p.meadow, {0.0f, 0.0f, 0.0f}, {9.4f, 8.8f});
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
      for (const float z : {-3.0f, 0.0f, 3.0f}) tree(piece, {x, 0.0f, z}, 1.2f);
    }
  });
}

TemplateRef strips(const StagePalette& p) {
  return MakeTemplate("Country.Strips", [p](SceneObject& piece) {
    // The strips cover -4.7 to -0.3 and 0.3 to 4.7, which leaves 0.6 of grass between them.
    patch(piece, p.wheat, {-2.5f, 0.0f, 0.0f}, {4.4f, 8.8f});
    patch(piece, p.ploughed, {2.5f, 0.0f, 0.0f}, {4.4f, 8.8f});
  });
}

TemplateRef wood(const StagePalette& p) {
  return MakeTemplate("Country.Wood", [p](SceneObject& piece) {
    patch(piece, p.pasture, {0.0f, 0.0f, 0.0f}, {10.0f, 9.4f});
    constexpr std::array<glm::vec3, 7> kTrees{{{-3.5f, 0.0f, -3.0f},
                                               {-1.0f, 0.0f, -3.6f},
                                               {2.6f, 0.0f, -2.2f},
                                               {-2.6f, 0.0f, 0.6f},
                                               {0.6f, 0.0f, 0.0f},
                                               {3.4f, 0.0f, 1.8f},
                                               {-0.8f, 0.0f, 3.4f}}};
    for (std::size_t i = 0; i < kTrees.size(); ++i) {
      // Heights go round in threes (1.6, 1.85, 2.1) and colours in twos, so the same pair comes
      // back only after six trees: of these seven, only the first and the last are alike.
      tree(piece, kTrees[i], 1.6f + 0.25f * static_cast<float>(i % 3), i % 2 == 0 ? kAsIs : p.darkLeaves);
    }
  });
}

TemplateRef pond(const StagePalette& p) {
  return MakeTemplate("Country.Pond", [p](SceneObject& piece) {
    // Made with `part`, which adds no lift, so the layer is given here; the water ends at the
    // height a patch would have.
    part(piece, MeshLibrary::kGround, p.water, {0.0f, kLayer, 0.0f}, {7.0f, 1.0f, 6.0f}, 20.0f);
    part(piece, MeshLibrary::kIsland, kAsIs, {0.6f, 0.1f, 0.4f}, {2.6f, 1.2f, 2.2f}, 40.0f);
    // Same X and Z as the island, with its foot raised to 0.2 so that it grows out of the island
    // and not out of the water. Move the two together.
    tree(piece, {0.6f, 0.2f, 0.4f}, 1.2f);
    rock(piece, {-3.8f, 0.0f, 2.8f}, 0.9f, 10.0f);
    tree(piece, {3.9f, 0.0f, -3.4f}, 1.6f, p.darkLeaves);
  });
}

TemplateRef farm(const StagePalette& p) {
  return MakeTemplate("Country.Farm", [p](SceneObject& piece) {
    // The wheat covers -1.5 to 4.5 along X, which keeps it clear of the houses and the tree around
    // -3.3.
    patch(piece, p.wheat, {1.5f, 0.0f, 0.0f}, {6.0f, 8.8f});
    house(piece, {-3.2f, 0.0f, -1.5f}, 90.0f);
    house(piece, {-3.4f, 0.0f, 1.0f}, 0.0f);
    tree(piece, {-3.4f, 0.0f, 3.4f}, 1.8f);
  });
}

TemplateRef meadow(const StagePalette& p) {
  return MakeTemplate("Country.Meadow", [p](SceneObject& piece) {
    // Nearly fills the block, so neighbouring meadows run together with only a thin line of grass
    // between them.
    patch(piece, p.meadow, {0.0f, 0.0f, 0.0f}, {10.4f, 9.6f});
    rock(piece, {2.8f, 0.0f, -2.2f}, 0.9f, 35.0f);
    tree(piece, {-2.4f, 0.0f, 2.8f}, 1.6f);
  });
}

// --- the coast: the ground is the sea, these are what stands in it ---

TemplateRef beach(const StagePalette& p) {
  return MakeTemplate("Coast.Beach", [p](SceneObject& piece) {
    patch(piece, p.verge, {0.0f, 0.0f, 0.0f}, {10.4f, 9.2f}, 6.0f);
    patch(piece, p.meadow, {-1.5f, 0.0f, 0.4f}, {5.6f, 6.8f}, 6.0f);  // dune grass behind the sand
    tree(piece, {-2.4f, 0.0f, -1.8f}, 1.3f, p.darkLeaves);
  });
}

TemplateRef harbour(const StagePalette& p) {
  return MakeTemplate("Coast.Harbour", [p](SceneObject& piece) {
    patch(piece, p.verge, {-3.6f, 0.0f, 0.0f}, {3.2f, 10.3f});  // the quay along the land side
    // The piers start at -2.0, exactly where the quay ends, and reach out to 3.2. Between and
    // beside them lies open water for the boats.
    for (const float z : {-2.8f, 2.8f}) patch(piece, p.asphalt, {0.6f, 0.0f, z}, {5.2f, 0.8f});  // two piers
    // Moored boats: small white hulls beside the piers.
    for (const glm::vec3& at : {glm::vec3{0.8f, 0.0f, -1.6f}, glm::vec3{2.4f, 0.0f, -1.7f}, glm::vec3{1.4f, 0.0f, 1.6f},
                                glm::vec3{-0.4f, 0.0f, 4.0f}}) {
      // The house mesh pressed down to 0.35 high and drawn out to 1.2 long passes for a hull from
      // this far up.
      part(piece, MeshLibrary::kHouse, p.fleece, at + glm::vec3(0.0f, 0.2f, 0.0f), {0.5f, 0.35f, 1.2f});
    }
    house(piece, {-3.8f, 0.0f, -3.0f}, 0.0f);
    house(piece, {-3.6f, 0.0f, 1.2f}, 90.0f);
  });
}

TemplateRef isle(const StagePalette& p) {
  return MakeTemplate("Coast.Isle", [p](SceneObject& piece) {
    part(piece, MeshLibrary::kIsland, kAsIs, {0.0f, 0.1f, 0.0f}, {5.0f, 1.6f, 4.2f}, 25.0f);
    // Both trees have their feet at 0.4, part of the way up the island, which is 1.6 high about a
    // centre at 0.1; at 0 their trunks would start deep inside it.
    tree(piece, {-0.6f, 0.4f, 0.2f}, 1.4f);
    tree(piece, {0.9f, 0.4f, -0.5f}, 1.1f, p.darkLeaves);
    rock(piece, {3.6f, 0.0f, 3.2f}, 0.8f, 60.0f);
  });
}

TemplateRef boats(const StagePalette& p) {
  return MakeTemplate("Coast.Boats", [p](SceneObject& piece) {
    // Each entry holds a place and, in `w`, a heading in degrees. The `y` is not read: hull and
    // wake set their own heights.
    for (const glm::vec4& boat : {glm::vec4{-2.5f, 0.0f, -2.0f, 20.0f}, glm::vec4{2.0f, 0.0f, 1.5f, -35.0f}}) {
      part(piece, MeshLibrary::kHouse, p.fleece, {boat.x, 0.2f, boat.z}, {0.6f, 0.35f, 1.5f}, boat.w);
      patch(piece, p.paint, {boat.x, 0.0f, boat.z - 1.4f}, {0.3f, 1.6f}, boat.w);  // its wake
    }
  });
}

// --- the desert: sand under everything ---

TemplateRef dunes(const StagePalette& p) {
  return MakeTemplate("Desert.Dunes", [p](SceneObject& piece) {
    // As with the boats, `w` is the heading in degrees.
    for (const glm::vec4& dune : {glm::vec4{-2.0f, 0.0f, -2.5f, 25.0f}, glm::vec4{2.2f, 0.0f, 0.5f, -15.0f},
                                  glm::vec4{-1.0f, 0.0f, 3.2f, 35.0f}}) {
      patch(piece, p.wheat, {dune.x, 0.0f, dune.z}, {6.0f, 1.6f}, dune.w);
      // A layer higher than the dune's sand, as it lies partly on it; shorter and narrower, so the
      // sand still shows around it, and turned by the same angle to stay in line with it.
      patch(piece, p.verge, {dune.x + 0.3f, kLayer, dune.z + 0.5f}, {5.0f, 0.7f}, dune.w);  // the lee side
    }
  });
}

TemplateRef mesa(const StagePalette& p) {
  return MakeTemplate("Desert.Mesa", [p](SceneObject& piece) {
    patch(piece, p.ploughed, {0.0f, 0.0f, 0.0f}, {7.6f, 6.8f}, 14.0f);
    rock(piece, {-1.2f, 0.0f, -0.6f}, 3.2f, 14.0f);
    rock(piece, {2.2f, 0.0f, 1.6f}, 2.0f, 80.0f);
  });
}

TemplateRef cacti(const StagePalette& p) {
  return MakeTemplate("Desert.Cacti", [p](SceneObject& piece) {
    for (const glm::vec3& at :
         {glm::vec3{-3.0f, 0.0f, -2.0f}, glm::vec3{1.0f, 0.0f, -3.4f}, glm::vec3{3.2f, 0.0f, 1.0f},
          glm::vec3{-1.4f, 0.0f, 2.6f}, glm::vec3{0.6f, 0.0f, 0.4f}}) {
      // The tree mesh, small and in the dark leaf colour, stands in for a cactus.
      tree(piece, at, 0.9f, p.darkLeaves);
    }
    rock(piece, {-3.6f, 0.0f, 3.4f}, 0.7f, 40.0f);
  });
}

TemplateRef oasis(const StagePalette& p) {
  return MakeTemplate("Desert.Oasis", [p](SceneObject& piece) {
    patch(piece, p.meadow, {0.0f, 0.0f, 0.0f}, {8.0f, 7.4f}, 30.0f);
    // `part` adds no lift, so two layers put the water at 0.10, one above the grass at 0.05. Both
    // are turned by 30°, which keeps the green shore of even width, 1.7 at the sides and 1.9 at
    // the ends.
    part(piece, MeshLibrary::kGround, p.water, {0.0f, 2.0f * kLayer, 0.0f}, {4.6f, 1.0f, 3.6f}, 30.0f);
    for (const glm::vec3& at :
         {glm::vec3{-3.0f, 0.0f, 1.0f}, glm::vec3{2.8f, 0.0f, -1.6f}, glm::vec3{0.4f, 0.0f, 3.0f}}) {
      tree(piece, at, 1.7f);
    }
  });
}

// --- the city at night: dark ground, lit windows ---

// Roofs of a dark block with windows lit in a grid on them.
void building(SceneObject& piece, const StagePalette& p, const glm::vec3& at, const glm::vec3& size) {
  // `at` is the middle of the building's footprint on the ground, hence the lift by half its
  // height.
  part(piece, MeshLibrary::kHouse, p.asphalt, at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), size);
  // Window centres start 0.4 inside the roof's edge and stop short of 0.2 from the far one. A roof
  // of 2.2 by 3.2 gets x at -0.7, -0.1 and 0.5 and z at -1.2, -0.3 and 0.6: nine places, before
  // some are left dark.
  for (float x = -size.x / 2.0f + 0.4f; x < size.x / 2.0f - 0.2f; x += 0.6f) {
    for (float z = -size.z / 2.0f + 0.4f; z < size.z / 2.0f - 0.2f; z += 0.9f) {
      // Nothing random: the choice hangs only on the offset from the building's centre, so
      // buildings of one size show the same pattern wherever they stand. Any change to the start
      // or the steps above redraws it.
      if (static_cast<int>((x + z) * 10.0f) % 3 == 0) continue;  // not every window is lit
      // The roof's height is taken from the size alone, without `at.y`, so this holds for
      // buildings that stand at height 0, as those below do.
      patch(piece, p.paint, {at.x + x, size.y + kLayer, at.z + z}, {0.25f, 0.35f});
    }
  }
}

TemplateRef towers(const StagePalette& p) {
  return MakeTemplate("City.Towers", [p](SceneObject& piece) {
    patch(piece, p.verge, {0.0f, 0.0f, 0.0f}, {10.2f, 9.4f});  // the block's pavement
    // The three footprints keep clear of each other: the first two lie side by side behind z = 0,
    // the third, the lowest and widest, in front from 1.6 to 4.0.
    building(piece, p, {-2.5f, 0.0f, -2.2f}, {3.0f, 3.0f, 3.6f});
    building(piece, p, {2.4f, 0.0f, -1.8f}, {2.4f, 4.2f, 2.6f});
    building(piece, p, {0.2f, 0.0f, 2.8f}, {4.6f, 2.0f, 2.4f});
  });
}

TemplateRef block(const StagePalette& p) {
  return MakeTemplate("City.Block", [p](SceneObject& piece) {
    patch(piece, p.verge, {0.0f, 0.0f, 0.0f}, {10.2f, 9.4f});
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
      // Six equal buildings, 0.8 apart along X and 1.6 along Z. Being of one size, they share one
      // pattern of lit windows.
      for (const float z : {-2.4f, 2.4f}) building(piece, p, {x, 0.0f, z}, {2.2f, 1.2f, 3.2f});
    }
  });
}

TemplateRef plaza(const StagePalette& p) {
  return MakeTemplate("City.Plaza", [p](SceneObject& piece) {
    patch(piece, p.verge, {0.0f, 0.0f, 0.0f}, {10.2f, 9.4f});
    patch(piece, p.water, {0.0f, kLayer, 0.0f}, {2.4f, 2.4f}, 45.0f);  // a lit fountain
    for (const float x : {-4.0f, 4.0f}) {
      // Six lamps in two rows along the sides, a layer above the pavement like the fountain.
      for (const float z : {-3.8f, 0.0f, 3.8f}) patch(piece, p.paint, {x, kLayer, z}, {0.35f, 0.35f}, 45.0f);
    }
  });
}

TemplateRef park(const StagePalette& p) {
  return MakeTemplate("City.Park", [p](SceneObject& piece) {
    patch(piece, p.pasture, {0.0f, 0.0f, 0.0f}, {10.0f, 9.2f});
    for (const glm::vec3& at : {glm::vec3{-3.0f, 0.0f, -2.5f}, glm::vec3{2.0f, 0.0f, -3.0f},
                                glm::vec3{-1.0f, 0.0f, 1.5f}, glm::vec3{3.2f, 0.0f, 2.6f}}) {
      tree(piece, at, 1.5f, p.darkLeaves);
    }
    patch(piece, p.paint, {0.8f, kLayer, -0.6f}, {0.3f, 0.3f}, 45.0f);
  });
}

// --- the mountain pass: bare rock, snow and pines far below the clouds ---

TemplateRef peaks(const StagePalette& p) {
  return MakeTemplate("Pass.Peaks", [p](SceneObject& piece) {
    rock(piece, {-1.6f, 0.0f, -1.0f}, 4.2f, 20.0f);
    rock(piece, {2.6f, 0.0f, 2.2f}, 3.0f, 70.0f);
    // Each snow patch repeats the X, Z and heading of its rock above; move or turn a rock and its
    // snow has to follow.
    patch(piece, p.fleece, {-1.6f, 1.8f, -1.0f}, {1.8f, 1.4f}, 20.0f);  // snow on the summits
    patch(piece, p.fleece, {2.6f, 1.3f, 2.2f}, {1.2f, 1.0f}, 70.0f);
  });
}

TemplateRef snowfield(const StagePalette& p) {
  return MakeTemplate("Pass.Snowfield", [p](SceneObject& piece) {
    patch(piece, p.fleece, {0.0f, 0.0f, 0.0f}, {9.6f, 8.8f}, -8.0f);
    rock(piece, {2.4f, 0.0f, -2.0f}, 1.2f, 10.0f);
  });
}

TemplateRef pines(const StagePalette& p) {
  return MakeTemplate("Pass.Pines", [p](SceneObject& piece) {
    patch(piece, p.pasture, {0.0f, 0.0f, 0.0f}, {10.0f, 9.0f}, 5.0f);
    for (int i = 0; i < 9; ++i) {
      // `i % 3` is the column and `i / 3` the row of a 3 by 3 grid; even trees shift by 0.4 to the
      // right and odd ones to the left, which breaks up the columns. Tree 4, the middle one, lands
      // at x = 0.4, z = 0. Heights grow by column: 1.4, 1.6, 1.8.
      const float x = -3.6f + 3.6f * static_cast<float>(i % 3) + (i % 2 == 0 ? 0.4f : -0.4f);
      const float z = -3.2f + 3.2f * static_cast<float>(i / 3);
      tree(piece, {x, 0.0f, z}, 1.4f + 0.2f * static_cast<float>(i % 3), p.darkLeaves);
    }
  });
}

TemplateRef glacier(const StagePalette& p) {
  return MakeTemplate("Pass.Glacier", [p](SceneObject& piece) {
    patch(piece, p.fleece, {0.0f, 0.0f, 0.0f}, {10.0f, 9.4f});
    patch(piece, p.water, {0.4f, kLayer, 0.0f}, {2.2f, 9.6f}, 10.0f);  // its meltwater
  });
}

// One table for every setting, so a stage may mix country, coast, desert, city and pass. Makers
// that need only the palette go in by name; those that also need a template name, a colour or an
// angle are wrapped in a lambda.
const PieceKinds& nearMakers() {
  static const PieceKinds kinds{
      {"wheat", [](const StagePalette& p) { return field("Country.Wheat", p.wheat, 3.0f); }},
      {"ploughed", [](const StagePalette& p) { return field("Country.Ploughed", p.ploughed, -4.0f); }},
      {"hedged_wheat", [](const StagePalette& p) { return hedged("Country.HedgedWheat", p.wheat, p.darkLeaves); }},
      {"hedged_pasture",
       [](const StagePalette& p) { return hedged("Country.HedgedPasture", p.pasture, p.darkLeaves); }},
      {"strips", strips},
      {"flock", flock},
      {"orchard", orchard},
      {"wood", wood},
      {"pond", pond},
      {"farm", farm},
      {"meadow", meadow},
      {"beach", beach},
      {"harbour", harbour},
      {"isle", isle},
      {"boats", boats},
      {"dunes", dunes},
      {"mesa", mesa},
      {"cacti", cacti},
      {"oasis", oasis},
      {"towers", towers},
      {"block", block},
      {"plaza", plaza},
      {"park", park},
      {"peaks", peaks},
      {"snowfield", snowfield},
      {"pines", pines},
      {"glacier", glacier},
  };
  return kinds;
}

// Wide windows only glimpse these 22-wide blocks: two fields each, or a copse, a few shapes apiece.
TemplateRef fields(const char* name, const glm::vec4& left, const glm::vec4& right) {
  return MakeTemplate(name, [left, right](SceneObject& piece) {
    // The fields cover -10.4 to -0.6 and 0.6 to 10.4: 1.2 of grass between them, and the same
    // again between two such blocks side by side.
    patch(piece, left, {-5.5f, 0.0f, 0.0f}, {9.8f, 8.8f});
    patch(piece, right, {5.5f, 0.0f, 0.0f}, {9.8f, 8.8f});
  });
}

TemplateRef copse(const StagePalette& p) {
  return MakeTemplate("Far.Copse", [p](SceneObject& piece) {
    patch(piece, p.pasture, {2.0f, 0.0f, 0.0f}, {14.0f, 9.0f});
    for (const glm::vec3& at :
         {glm::vec3{-2.0f, 0.0f, -2.5f}, glm::vec3{2.5f, 0.0f, 1.5f}, glm::vec3{6.0f, 0.0f, -1.0f}}) {
      tree(piece, at, 1.9f);
    }
  });
}

// The kind `grass` is a template with nothing in it: it fills a place in the row and leaves the
// tile's own ground bare.
const PieceKinds& farMakers() {
  static const PieceKinds kinds{
      {"wheat_pasture", [](const StagePalette& p) { return fields("Far.WheatPasture", p.wheat, p.pasture); }},
      {"ploughed_meadow", [](const StagePalette& p) { return fields("Far.PloughedMeadow", p.ploughed, p.meadow); }},
      {"pasture_wheat", [](const StagePalette& p) { return fields("Far.PastureWheat", p.pasture, p.wheat); }},
      {"copse", copse},
      {"grass", [](const StagePalette&) { return MakeTemplate("Far.Grass", [](SceneObject&) {}); }},
      {"sand_rock", [](const StagePalette& p) { return fields("Far.SandRock", p.wheat, p.ploughed); }},
      {"lights",
       [](const StagePalette& p) {
         return MakeTemplate("Far.Lights", [p](SceneObject& piece) {  // a far quarter's windows
           for (int i = 0; i < 8; ++i) {
             // The lights step 2.5 along X from -9 to 8.5 while Z goes round -2.8, 0 and 2.8;
             // light 4, for one, sits at x = 1, z = 0.
             patch(piece, p.paint, {-9.0f + 2.5f * static_cast<float>(i), 0.0f, static_cast<float>(i % 3 - 1) * 2.8f},
                   {0.4f, 0.4f});
           }
         });
       }},
      {"crags",
       [](const StagePalette&) {
         return MakeTemplate("Far.Crags", [](SceneObject& piece) {
           rock(piece, {-4.0f, 0.0f, -1.0f}, 3.6f, 30.0f);
           rock(piece, {5.0f, 0.0f, 2.0f}, 2.8f, 75.0f);
         });
       }},
  };
  return kinds;
}

// --- clouds: loose groups of puffs, drifting together ---

TemplateRef cloud(const char* name, std::vector<glm::vec4> puffs, const StageClouds& clouds,
                  const glm::vec4& colour) {  // each puff's place and size
  // The puffs, the speed and the colour are held by the builder itself, so nothing here refers
  // back to the stage's data once the template is made.
  return MakeTemplate(name, [puffs = std::move(puffs), speed = clouds.speed, colour](SceneObject& root) {
    for (const glm::vec4& puff : puffs) {
      // `w` is the puff's width; its height is 0.35 of that and its depth 0.7, so a puff of 6 is
      // 2.1 high and 4.2 deep.
      part(root, MeshLibrary::kSoftCloud, colour, {puff.x, puff.y, puff.z}, {puff.w, puff.w * 0.35f, puff.w * 0.7f});
    }
    // On the root and not on the puffs, so that a group keeps its shape as it drifts.
    CloudMovementLoop& loop = root.addComponent<CloudMovementLoop>();
    loop.xSpeed = speed;
  });
}

using CloudMaker = std::function<TemplateRef(const StageClouds&, const glm::vec4&)>;
// A table of its own, because a cloud's maker takes the stage's cloud settings and a colour
// instead of the whole palette.
const std::vector<std::pair<std::string, CloudMaker>>& cloudMakers() {
  static const std::vector<std::pair<std::string, CloudMaker>> kinds{
      {"wisp",
       [](const StageClouds& c, const glm::vec4& colour) {
         return cloud("Cloud.Wisp", {{0.0f, 0.0f, 0.0f, 6.0f}}, c, colour);
       }},
      {"pair",
       [](const StageClouds& c, const glm::vec4& colour) {
         return cloud("Cloud.Pair", {{-2.2f, 0.0f, -1.0f, 7.0f}, {2.6f, 0.4f, 1.4f, 5.5f}}, c, colour);
       }},
      {"bank",
       [](const StageClouds& c, const glm::vec4& colour) {
         return cloud("Cloud.Bank", {{-3.5f, 0.0f, 0.6f, 7.5f}, {1.8f, 0.5f, -1.2f, 8.5f}, {5.2f, -0.3f, 2.4f, 5.5f}},
                      c, colour);
       }},
      // A sea of cloud to fly above: wide and flat, the ground showing through its gaps.
      {"blanket",
       [](const StageClouds& c, const glm::vec4& colour) {
         // Its puffs overlap along X and reach from about -13.5 to 13.75, some 27 across, with
         // heights that differ by no more than 0.6.
         return cloud("Cloud.Blanket",
                      {{-9.0f, 0.0f, 0.0f, 9.0f},
                       {-3.0f, 0.3f, 1.5f, 10.0f},
                       {3.5f, -0.2f, -1.0f, 9.5f},
                       {9.5f, 0.2f, 1.0f, 8.5f},
                       {0.5f, 0.4f, 4.5f, 7.0f}},
                      c, colour);
       }},
  };
  return kinds;
}

// Names come out in the table's order. A template, since the cloud table holds another type of
// maker than the piece tables.
template <typename Kinds>
std::vector<std::string> namesOf(const Kinds& kinds) {
  std::vector<std::string> names;
  for (const auto& kind : kinds) names.push_back(kind.first);
  return names;
}

// Returns a reference into the table, so it must be given one that lives on, like the static
// tables above. The first match wins, so a name entered twice would hide its second maker.
template <typename Kinds>
const typename Kinds::value_type::second_type& kindNamed(const Kinds& kinds, const std::string& name) {
  for (const auto& kind : kinds) {
    if (kind.first == name) return kind.second;
  }
  throw std::invalid_argument("no landscape piece is called " + name);  // the stage reader refuses it first
}

// One template for each name, in the order given. A name listed twice gives two entries, and an
// empty list gives an empty result.
std::vector<TemplateRef> pieces(const PieceKinds& kinds, const std::vector<std::string>& names,
                                const StagePalette& palette) {
  std::vector<TemplateRef> made;
  for (const std::string& name : names) made.push_back(kindNamed(kinds, name)(palette));
  return made;
}

void row(World& world, SceneObject& tile, const char* name, float x, const std::vector<TemplateRef>& pieces) {
  SceneObject& object = world.createObject(name, &tile.transform());
  // The centre of the first block: (10 - 70) / 2 = -30. Seven blocks a step of 10 apart then have
  // their centres at -30 to 30 and fill the tile from edge to edge, -35 to 35.
  object.transform().setLocalPosition({x, 0.0f, (kPieceLength - kTileLength) / 2.0f});
  RoadDecarationGenerator& generator = object.addComponent<RoadDecarationGenerator>();
  generator.decaPrefabs = pieces;
  generator.plus = {0.0f, 0.0f, kPieceLength};
  generator.numberOfBlocks = kPiecesPerTile;
}

// With 3 clouds a step of 20 apart, the row's object sits at -(3 + 1) * 20 / 2 = -40 and the
// clouds, each a step further on, at -20, 0 and 20. The step and the count come from the stage, so
// the row need not match the tile's length.
void cloudRow(World& world, SceneObject& tile, const StageClouds& clouds, const std::vector<TemplateRef>& templates) {
  SceneObject& object = world.createObject("Clouds", &tile.transform());
  // Each cloud sits one step on from the one before, the row centred on the tile's centre.
  object.transform().setLocalPosition(
      {0.0f, clouds.height, -static_cast<float>(clouds.perTile + 1) * clouds.step / 2.0f});
  CloudDecarationGenerator& generator = object.addComponent<CloudDecarationGenerator>();
  generator.decaPrefabs = templates;
  generator.plus = {0.0f, 0.0f, clouds.step};
  generator.xRange = clouds.scatter.x;
  generator.yRange = clouds.scatter.y;
  generator.numberOfBlocks = clouds.perTile;
  generator.cloudXLength = clouds.drift;
}

}  // namespace

// These lists hold exactly the names `kindNamed` can find, so a stage checked against them cannot
// make `addTo` throw for an unknown piece.
std::vector<std::string> Landscape::roadKinds() { return namesOf(roadMakers()); }
std::vector<std::string> Landscape::nearKinds() { return namesOf(nearMakers()); }
std::vector<std::string> Landscape::farKinds() { return namesOf(farMakers()); }
std::vector<std::string> Landscape::cloudKinds() { return namesOf(cloudMakers()); }

void Landscape::addTo(World& world, const StageLandscape& landscape) {
  // Looked up rather than taken from the registered instance: while a scene is built, its rig
  // has not woken yet.
  const Scrolling* rig = world.findObjectOfType<Scrolling>();
  // Without a rig in the world the strip becomes a root object, so the rig has to be built first
  // if the strip is to travel with it.
  SceneObject& strip = world.createObject("Background", rig ? &rig->transform() : nullptr);
  strip.transform().setLocalPosition({0.0f, -kGroundDepth, 0.0f});
  RotationSpaceBackground& background = strip.addComponent<RotationSpaceBackground>();
  // On top of the play area's own advance: the country keeps passing while the rig holds still.
  background.speed = landscape.groundDrift;
  background.originStart = kStartLine;
  // Must equal the spacing of the tiles laid out below.
  background.imageLength = kTileLength;

  const StagePalette& palette = landscape.palette;
  // Templates are made once here and shared by all the tiles' rows. An unknown name throws at this
  // point, before any tile exists.
  const std::vector<TemplateRef> road = pieces(roadMakers(), landscape.road, palette);
  const std::vector<TemplateRef> near = pieces(nearMakers(), landscape.near, palette);
  const std::vector<TemplateRef> far = pieces(farMakers(), landscape.far, palette);
  std::vector<TemplateRef> sky;
  for (const std::string& name : landscape.clouds.kinds) {
    sky.push_back(kindNamed(cloudMakers(), name)(landscape.clouds, palette.cloud));
  }
  // The tiles lie in the world, not under the rig: the play area passes over them.
  SceneObject& land = world.createObject("Landscape");
  const glm::vec3 start = background.startInWorld();
  for (std::size_t i = 0; i < RotationSpaceBackground::kImageCount; ++i) {
    SceneObject& tile = world.createObject("Tile" + std::to_string(i), &land.transform());
    // The tiles lie one length apart from the starting line forwards: 0, 70 and 140 on from it, so
    // that the last reaches 175 beyond the line, which is 105 ahead of the camera.
    tile.transform().setPosition(start + glm::vec3(0.0f, 0.0f, static_cast<float>(i) * kTileLength));
    // Laid with `part` at height 0, the lowest layer, on which everything else is stacked. It is
    // 71 long, so it reaches 0.5 past the tile at either end.
    part(tile, MeshLibrary::kGround, palette.grass, {0.0f, 0.0f, 0.0f}, {kTileWidth, 1.0f, kTileLength + kTileOverlap});
    // A stage may name no road, and the gap then shows plain ground. The other lists are handed on
    // as they are, even when empty.
    if (!road.empty()) row(world, tile, "Road", kRoadX, road);
    for (const float x : kNearRows) row(world, tile, "Fields", x, near);
    for (const float x : kFarRows) row(world, tile, "Fields", x, far);
    cloudRow(world, tile, landscape.clouds, sky);
    // Hands the tile to the background, in order from the rearmost forwards.
    background.images[i] = tile;
  }
}
