#include "content/meshes/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "content/meshes/TopView.h"

namespace {

using V2 = std::vector<glm::vec2>;

// Vertex colours are multiplied by the material's colour, so white parts take on exactly the
// material's colour and the others a darker or shifted version of it.
constexpr glm::vec3 kWhite{1.0f};
constexpr glm::vec3 kCockpit{0.15f, 0.25f, 0.45f};
constexpr glm::vec3 kEngine{0.35f, 0.35f, 0.4f};
constexpr glm::vec3 kFlame{1.0f, 0.55f, 0.15f};

// A regular polygon on the X-Z plane, first corner on +Z.
V2 polygon(int sides, float radius, glm::vec2 centre = {0.0f, 0.0f}) {
  V2 outline;
  for (int i = 0; i < sides; ++i) {
    // The sine goes to x and the cosine to z, so corners run from +Z towards +X: four sides with
    // radius 1 give (0, 1), (1, 0), (0, -1), (-1, 0).
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    outline.push_back(centre + radius * glm::vec2(std::sin(a), std::cos(a)));
  }
  return outline;
}

Mesh cube() {
  MeshBuilder b;
  // The box takes half sizes, so this cube has sides of 1.
  b.box({0, 0, 0}, glm::vec3(0.5f), kWhite);
  return std::move(b).build();
}

Mesh sphere(int rings, int segments) {
  MeshBuilder b;
  b.sphere({0, 0, 0}, 0.5f, rings, segments, kWhite);
  return std::move(b).build();
}

Mesh particle() {
  MeshBuilder b;
  // Stands upright in the X-Y plane, unlike the ground square below, which lies flat in X-Z.
  b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, kWhite);
  return std::move(b).build();
}

Mesh ground() {
  MeshBuilder b;
  b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, kWhite);
  return std::move(b).build();
}

Mesh softSpot(SoftSpot look) {
  // The flat square stays as the geometry; the softSpot mark is what selects the soft round
  // drawing.
  Mesh mesh = ground();
  mesh.softSpot = look;
  return mesh;
}

// --- planes: a light body the material tints, dark cockpit, grey engines ---

Mesh swift() {  // slim fuselage, swept wings
  MeshBuilder b;
  // The outline's mean point lies at z 0.04, so the bevel of 0.3 pulls the top of the nose back
  // from 0.5 to about 0.36 and the front slopes.
  b.slab({{0, 0.5f}, {0.09f, 0.25f}, {0.09f, -0.4f}, {-0.09f, -0.4f}, {-0.09f, 0.25f}}, -0.07f, 0.07f, kWhite, 0.3f);
  b.mirroredSlab({{0.08f, 0.12f}, {0.5f, -0.22f}, {0.5f, -0.3f}, {0.08f, -0.15f}}, -0.03f, 0.03f,
                 {0.85f, 0.88f, 0.95f});
  b.mirroredSlab({{0.06f, -0.3f}, {0.22f, -0.45f}, {0.22f, -0.5f}, {0.06f, -0.42f}}, -0.02f, 0.02f,
                 {0.8f, 0.82f, 0.9f});
  b.sphere({0, 0.08f, 0.15f}, 0.07f, 3, 6, kCockpit, 0.8f);
  // The far radius of 0 makes a cone, its tip pointing backwards at z -0.5.
  b.frustum({0, 0, -0.4f}, -0.5f, 0.05f, 0.0f, 6, kFlame);
  return std::move(b).build();
}

Mesh delta() {  // one broad triangle
  MeshBuilder b;
  b.slab({{0, 0.5f}, {0.48f, -0.38f}, {0.3f, -0.45f}, {-0.3f, -0.45f}, {-0.48f, -0.38f}}, -0.05f, 0.05f, kWhite, 0.15f);
  // The spine starts at y 0, inside the hull, which reaches 0.05, so no gap can show between them.
  b.slab({{0, 0.42f}, {0.1f, 0.0f}, {0.08f, -0.4f}, {-0.08f, -0.4f}, {-0.1f, 0.0f}}, 0.0f, 0.12f, {0.8f, 0.85f, 0.95f},
         0.35f);
  b.sphere({0, 0.12f, 0.12f}, 0.07f, 3, 6, kCockpit, 0.7f);
  b.frustum({0.15f, 0, -0.42f}, -0.5f, 0.05f, 0.0f, 5, kFlame);
  b.frustum({-0.15f, 0, -0.42f}, -0.5f, 0.05f, 0.0f, 5, kFlame);
  return std::move(b).build();
}

Mesh twin() {  // two booms joined by a straight wing
  MeshBuilder b;
  // Wing, tailplane and fuselage already span both sides and use slab; only the booms are given
  // for one side and mirrored.
  b.slab({{-0.5f, 0.02f}, {0.5f, 0.02f}, {0.5f, -0.14f}, {-0.5f, -0.14f}}, -0.03f, 0.03f, kWhite);
  b.mirroredSlab({{0.28f, 0.4f}, {0.36f, 0.3f}, {0.36f, -0.45f}, {0.2f, -0.45f}, {0.2f, 0.3f}}, -0.06f, 0.06f,
                 {0.85f, 0.85f, 0.95f}, 0.25f);
  // Ends at x 0.32 on either side, within the booms' 0.2 to 0.36, so from above it joins them.
  b.slab({{-0.32f, -0.42f}, {0.32f, -0.42f}, {0.32f, -0.5f}, {-0.32f, -0.5f}}, -0.02f, 0.02f, kWhite);
  b.slab({{0, 0.32f}, {0.1f, 0.15f}, {0.1f, -0.2f}, {-0.1f, -0.2f}, {-0.1f, 0.15f}}, -0.05f, 0.09f, kWhite, 0.3f);
  b.sphere({0, 0.1f, 0.08f}, 0.07f, 3, 6, kCockpit, 0.8f);
  return std::move(b).build();
}

Mesh heavy() {  // wide wing with four engines
  MeshBuilder b;
  b.slab({{0, 0.5f}, {0.12f, 0.3f}, {0.12f, -0.5f}, {-0.12f, -0.5f}, {-0.12f, 0.3f}}, -0.09f, 0.09f, kWhite, 0.3f);
  b.mirroredSlab({{0.1f, 0.15f}, {0.5f, 0.05f}, {0.5f, -0.08f}, {0.1f, -0.12f}}, -0.04f, 0.04f, {0.9f, 0.9f, 0.85f});
  // A frustum has no mirrored form, so both sides are listed; equal radii make each engine a
  // straight tube.
  for (const float x : {0.22f, 0.38f, -0.22f, -0.38f}) {
    b.frustum({x, -0.04f, 0.22f}, -0.12f, 0.05f, 0.05f, 6, kEngine);
  }
  b.mirroredSlab({{0.08f, -0.35f}, {0.25f, -0.45f}, {0.25f, -0.5f}, {0.08f, -0.48f}}, -0.02f, 0.02f, kWhite);
  b.sphere({0, 0.1f, 0.28f}, 0.08f, 3, 6, kCockpit, 0.8f);
  return std::move(b).build();
}

// --- monsters: darker, angular, nose along +Z like everything (they are turned to face the player) ---

Mesh drone() {
  MeshBuilder b;
  b.slab(polygon(6, 0.3f), -0.08f, 0.1f, {0.55f, 0.2f, 0.25f}, 0.3f);
  b.mirroredSlab({{0.2f, 0.25f}, {0.5f, 0.45f}, {0.45f, 0.0f}, {0.25f, -0.1f}}, -0.03f, 0.03f, {0.35f, 0.35f, 0.4f});
  b.mirroredSlab({{0.2f, -0.1f}, {0.45f, -0.05f}, {0.5f, -0.45f}, {0.2f, -0.25f}}, -0.03f, 0.03f, {0.35f, 0.35f, 0.4f});
  b.sphere({0, 0.1f, 0}, 0.12f, 3, 6, {1.0f, 0.3f, 0.2f}, 0.6f);
  return std::move(b).build();
}

Mesh fighter() {  // forward-swept wings, twin tails
  MeshBuilder b;
  b.slab({{0, 0.5f}, {0.1f, 0.2f}, {0.08f, -0.5f}, {-0.08f, -0.5f}, {-0.1f, 0.2f}}, -0.07f, 0.07f, {0.7f, 0.25f, 0.2f},
         0.3f);
  b.mirroredSlab({{0.08f, -0.15f}, {0.48f, 0.15f}, {0.5f, 0.05f}, {0.08f, -0.3f}}, -0.03f, 0.03f, {0.5f, 0.2f, 0.2f});
  b.mirroredSlab({{0.07f, -0.35f}, {0.25f, -0.45f}, {0.25f, -0.5f}, {0.07f, -0.48f}}, -0.02f, 0.02f,
                 {0.4f, 0.15f, 0.15f});
  b.sphere({0, 0.07f, 0.2f}, 0.06f, 3, 6, {1.0f, 0.85f, 0.2f}, 0.7f);
  return std::move(b).build();
}

Mesh bomber() {  // flying wing
  MeshBuilder b;
  // The rear edge is notched, so this half is not convex. It still fills correctly because the fan
  // starts at the nose, from where the other corners follow each other in one turning direction.
  // Keep the nose first.
  b.slab({{0, 0.35f}, {0.5f, -0.1f}, {0.45f, -0.25f}, {0.2f, -0.15f}, {0, -0.3f}}, -0.06f, 0.06f, {0.35f, 0.4f, 0.3f},
         0.2f);
  // mirroredSlab would not do for this half: it reverses the points, so the fan would start at the
  // rear centre and fill across the notch.
  b.slab({{0, 0.35f}, {0, -0.3f}, {-0.2f, -0.15f}, {-0.45f, -0.25f}, {-0.5f, -0.1f}}, -0.06f, 0.06f,
         {0.35f, 0.4f, 0.3f}, 0.2f);
  for (const float x : {0.15f, -0.15f}) b.frustum({x, 0.06f, 0.1f}, -0.2f, 0.05f, 0.04f, 6, kEngine);
  b.sphere({0, 0.08f, 0.15f}, 0.07f, 3, 6, {1.0f, 0.3f, 0.2f}, 0.6f);
  return std::move(b).build();
}

Mesh saucer() {
  MeshBuilder b;
  // Squashed to a quarter, the ball is only 0.125 high above its middle.
  b.sphere({0, 0, 0}, 0.5f, 4, 10, {0.45f, 0.45f, 0.55f}, 0.25f);
  b.sphere({0, 0.08f, 0}, 0.22f, 3, 8, {0.3f, 0.9f, 0.5f}, 0.8f);
  for (int i = 0; i < 6; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
    // At 0.38 from the middle the hull is about 0.08 high at most, so lamps with their tops at 0.1
    // stick out just enough to be seen.
    b.box({0.38f * std::sin(a), 0.06f, 0.38f * std::cos(a)}, glm::vec3(0.04f), {1.0f, 0.8f, 0.2f});
  }
  return std::move(b).build();
}

Mesh bossBody() {  // a broad armoured hull with a glowing core
  MeshBuilder b;
  b.slab(polygon(8, 0.5f), -0.15f, 0.1f, {0.35f, 0.3f, 0.4f}, 0.2f);
  // Begins at y 0.1, where the lower tier ends; the core is centred on this tier's top, so its
  // upper half shows.
  b.slab(polygon(6, 0.3f), 0.1f, 0.22f, {0.5f, 0.2f, 0.3f}, 0.3f);
  b.sphere({0, 0.22f, 0}, 0.13f, 3, 8, {1.0f, 0.35f, 0.2f}, 0.7f);
  // The barrels end at z 0.55, just outside the unit box. That would be cut off in an image from
  // above, but this mesh is drawn as geometry.
  for (const float x : {0.2f, -0.2f}) b.frustum({x, 0.05f, 0.3f}, 0.55f, 0.06f, 0.04f, 6, kEngine);
  return std::move(b).build();
}

Mesh bossHand() {  // a claw: palm and three fingers reaching forward
  MeshBuilder b;
  b.slab(polygon(6, 0.28f, {0, -0.15f}), -0.1f, 0.1f, {0.4f, 0.3f, 0.45f}, 0.2f);
  for (const float x : {-0.2f, 0.0f, 0.2f}) {
    b.slab({{x, 0.5f}, {x + 0.07f, 0.1f}, {x - 0.07f, 0.1f}}, -0.06f, 0.06f, {0.6f, 0.55f, 0.6f}, 0.2f);
  }
  b.sphere({0, 0.1f, -0.15f}, 0.1f, 3, 6, {1.0f, 0.35f, 0.2f}, 0.6f);
  return std::move(b).build();
}

// --- shots: drawn as their image from above, since a screen holds a thousand of them and a
// software renderer's triangle setup is the frame's main cost ---
// A monster's shot of each style is that style's silhouette in near-black around a round hot
// core of a magenta that no ground, cloud, pickup or monster has: the dark rim shows it on light
// fields and clouds, the core on dark ones, and the rim holds the core's contrast on any of them.
// The plane's own shots are pale blue streaks along their flight, with no rim.

constexpr int kImageSize = 64;  // texels a side: a bullet or a tree is seldom more than 40 pixels across

const glm::vec3 kShotRim{0.07f, 0.02f, 0.06f};
const glm::vec3 kShotCoreEdge{1.0f, 0.08f, 0.68f};
const glm::vec3 kShotCoreHeart{1.0f, 0.5f, 0.88f};
// The core fills this share of the silhouette's narrowest reach: the rest of that reach is rim.
constexpr float kShotCoreShare = 0.6f;

Mesh drawnAsImage(Mesh mesh) {
  // The image covers x and z from -0.5 to 0.5, 64 texels for one unit, so a mesh passed in here
  // must stay within that square.
  mesh.fromAbove = TopView::paint(mesh, kImageSize);
  return mesh;
}

// An outline given for the right side (x >= 0, nose first), completed by its mirror image.
V2 mirrored(const V2& right) {
  V2 outline = right;
  for (auto it = right.rbegin(); it != right.rend(); ++it) {
    if (it->x != 0.0f) outline.push_back({-it->x, it->y});
  }
  return outline;
}

std::vector<RimPoint> rimOf(const V2& outline, glm::vec3 color) {
  std::vector<RimPoint> rim;
  for (const glm::vec2& at : outline) rim.push_back({at, color});
  return rim;
}

// The nearest the outline comes to its centre, the origin.
float narrowestReach(const V2& outline) {
  float nearest = 0.5f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 edge = outline[(i + 1) % outline.size()] - a;
    const float along = glm::clamp(-glm::dot(a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(a + along * edge));
  }
  return nearest;
}

// A monster's shot: `silhouette` (star-shaped around the origin) as the rim, under the core.
Mesh hostileShot(const V2& silhouette) {
  MeshBuilder b;
  b.dome({0, -0.05f, 0}, kShotRim, rimOf(silhouette, kShotRim));  // its peak below: the core covers it
  b.dome({0, 0.15f, 0}, kShotCoreHeart, rimOf(polygon(20, kShotCoreShare * narrowestReach(silhouette)), kShotCoreEdge));
  return drawnAsImage(std::move(b).build());
}

Mesh smallShot() { return hostileShot(polygon(24, 0.44f)); }  // an orb

Mesh missileShot() {  // a teardrop: round ahead, drawn out to a point behind
  V2 outline;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {  // the round half, from the right side over the nose to the left
    const float a = glm::pi<float>() * (0.5f - static_cast<float>(i) / static_cast<float>(kSteps));
    outline.push_back(glm::vec2(0.0f, 0.05f) + 0.3f * glm::vec2(std::sin(a), std::cos(a)));
  }
  for (const glm::vec2 tail : {glm::vec2(-0.16f, -0.28f), glm::vec2(0.0f, -0.5f), glm::vec2(0.16f, -0.28f)}) {
    outline.push_back(tail);
  }
  return hostileShot(outline);
}

Mesh heartShot() {  // lobes ahead, point behind
  V2 outline;
  constexpr int kPoints = 24;
  for (int i = 0; i < kPoints; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kPoints);
    const float x = 16.0f * std::pow(std::sin(t), 3.0f);
    const float z = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(glm::vec2(x, z + 5.0f) / 36.0f);
  }
  return hostileShot(outline);
}

Mesh novaShot() {  // an eight-pointed star
  V2 star;
  for (int i = 0; i < 16; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 16.0f;
    const float reach = i % 4 == 0 ? 0.5f : (i % 2 == 0 ? 0.42f : 0.3f);
    star.push_back({reach * std::sin(a), reach * std::cos(a)});
  }
  return hostileShot(star);
}

Mesh rocketShot() {  // stubby, wide fins
  return hostileShot(mirrored({{0.0f, 0.5f},
                               {0.16f, 0.36f},
                               {0.26f, 0.1f},
                               {0.26f, -0.12f},
                               {0.46f, -0.32f},
                               {0.46f, -0.46f},
                               {0.2f, -0.36f},
                               {0.12f, -0.5f},
                               {0.0f, -0.5f}}));
}

Mesh planeShot() {  // a tracer: a white-hot head, a pale blue body thinning to its tail
  MeshBuilder b;
  const glm::vec3 body{0.3f, 0.85f, 1.0f};
  const glm::vec3 tail{0.1f, 0.55f, 1.0f};
  b.dome({0, 0.12f, 0.3f}, kWhite,
         {{{0.0f, 0.5f}, body},
          {{0.08f, 0.4f}, body},
          {{0.09f, 0.2f}, body},
          {{0.05f, -0.2f}, tail},
          {{0.0f, -0.5f}, tail},
          {{-0.05f, -0.2f}, tail},
          {{-0.09f, 0.2f}, body},
          {{-0.08f, 0.4f}, body}});
  return drawnAsImage(std::move(b).build());
}

// --- pickups ---

Mesh snack() {  // a wrapped sweet
  MeshBuilder b;
  b.sphere({0, 0, 0}, 0.25f, 3, 8, {1.0f, 0.6f, 0.2f});
  // The sign flips x to make the second wrapper end; both start at 0.2, inside the ball's radius
  // of 0.25, so they look attached.
  for (const float s : {1.0f, -1.0f}) {
    b.slab({{s * 0.2f, 0.0f}, {s * 0.5f, 0.25f}, {s * 0.5f, -0.25f}}, -0.04f, 0.04f, {1.0f, 0.35f, 0.55f});
  }
  return std::move(b).build();
}

Mesh money() {  // a gold coin lying flat with a raised rim
  MeshBuilder b;
  b.slab(polygon(12, 0.5f), -0.06f, 0.06f, {1.0f, 0.8f, 0.2f}, 0.08f);
  b.slab(polygon(12, 0.32f), 0.06f, 0.09f, {1.0f, 0.9f, 0.45f}, 0.0f);
  // The bar spans y 0.08 to 0.12, sunk into the inner disc, whose top is at 0.09, and raised above
  // it.
  b.box({0, 0.1f, 0}, {0.05f, 0.02f, 0.22f}, {0.85f, 0.6f, 0.1f});
  return std::move(b).build();
}

Mesh volley() {  // three bullets fanned on a green badge
  MeshBuilder b;
  b.slab(polygon(6, 0.5f), -0.06f, 0.06f, {0.3f, 0.85f, 0.4f}, 0.1f);
  for (const float x : {-0.2f, 0.0f, 0.2f}) {
    // The bars stand on the badge's top face at y 0.06.
    b.slab({{x, 0.35f}, {x + 0.07f, 0.2f}, {x + 0.07f, -0.25f}, {x - 0.07f, -0.25f}, {x - 0.07f, 0.2f}}, 0.06f, 0.12f,
           kWhite, 0.1f);
  }
  return std::move(b).build();
}

// --- scenery ---

Mesh cloud() {
  MeshBuilder b;
  // Four overlapping balls of different sizes hide each other's seams and read as one uneven puff.
  b.sphere({0, 0, 0}, 0.3f, 3, 7, kWhite, 0.5f);
  b.sphere({0.25f, -0.02f, 0.05f}, 0.22f, 3, 7, kWhite, 0.5f);
  b.sphere({-0.25f, -0.03f, -0.05f}, 0.24f, 3, 7, kWhite, 0.5f);
  b.sphere({0.05f, 0.02f, 0.22f}, 0.2f, 3, 7, kWhite, 0.5f);
  return std::move(b).build();
}

Mesh softCloud() {  // one dome with a gently lobed rim, white at its heart and a cool grey at its edge
  constexpr int kPoints = 18;
  std::vector<RimPoint> rim;
  for (int i = 0; i < kPoints; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kPoints);
    // The two waves add at most 0.08, so the reach stays between 0.34 and 0.5: inside the unit box
    // and never at the centre, which the dome needs.
    const float reach = 0.42f + 0.05f * std::cos(3.0f * a) + 0.03f * std::sin(5.0f * a);
    rim.push_back({reach * glm::vec2(std::sin(a), std::cos(a)), {0.82f, 0.87f, 0.95f}});
  }
  MeshBuilder b;
  b.dome({0, 0.3f, 0}, kWhite, rim);
  return std::move(b).build();
}

Mesh house() {  // pale walls under a pitched red roof, its ridge along Z
  const glm::vec3 roof{0.72f, 0.3f, 0.22f};
  MeshBuilder b;
  // The walls fill y -0.5 to 0 and the roof 0 to 0.5; the roof reaches 0.5 sideways against the
  // walls' 0.42, which leaves eaves.
  b.box({0, -0.25f, 0}, {0.42f, 0.25f, 0.46f}, {0.93f, 0.9f, 0.82f});
  b.quad({-0.5f, 0.0f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {-0.5f, 0.0f, 0.5f}, roof);
  b.quad({0.5f, 0.0f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0.5f, 0.0f, 0.5f}, roof);
  return std::move(b).build();
}

Mesh island() {
  MeshBuilder b;
  const V2 shore{{0, 0.5f},      {0.35f, 0.4f},    {0.5f, 0.05f}, {0.4f, -0.35f},
                 {0.05f, -0.5f}, {-0.35f, -0.38f}, {-0.5f, 0.0f}, {-0.32f, 0.38f}};
  // Both layers use the same shore: sand up to y 0, then green above it with a larger bevel, which
  // gives the land its slopes.
  b.slab(shore, -0.1f, 0.0f, {0.9f, 0.82f, 0.55f}, 0.08f);
  b.slab(shore, 0.0f, 0.12f, {0.35f, 0.65f, 0.3f}, 0.35f);
  return std::move(b).build();
}

Mesh tree() {  // a cone of leaves on a trunk, pointing up
  MeshBuilder b;
  b.box({0, -0.35f, 0}, {0.06f, 0.15f, 0.06f}, {0.45f, 0.3f, 0.15f});
  const int sides = 7;
  // The cone is put together by hand because frustum runs along Z and a tree points along Y. The
  // second triangle closes the underside at y -0.2, exactly where the trunk ends.
  for (int i = 0; i < sides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / sides;
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / sides;
    const glm::vec3 p0{0.35f * std::cos(a0), -0.2f, 0.35f * std::sin(a0)};
    const glm::vec3 p1{0.35f * std::cos(a1), -0.2f, 0.35f * std::sin(a1)};
    b.triangle(p0, p1, {0, 0.5f, 0}, {0.2f, 0.55f, 0.25f});
    b.triangle(p0, p1, {0, -0.2f, 0}, {0.15f, 0.4f, 0.2f});
  }
  return std::move(b).build();
}

Mesh rock() {
  MeshBuilder b;
  // So few rings and segments leave large facets, which make the ball look like a rough stone.
  b.sphere({0, 0, 0}, 0.5f, 3, 5, {0.55f, 0.52f, 0.5f}, 0.6f);
  return std::move(b).build();
}

}  // namespace

const MeshLibrary& MeshLibrary::shared() {
  // Built on the first call and kept until the program ends, so references into it can be held;
  // C++ makes this initialisation happen once even with several threads.
  static const MeshLibrary library;
  return library;
}

MeshLibrary::MeshLibrary() {
  add(kCube, cube());
  add(kSphere, sphere(6, 10));
  add(kParticle, particle());
  add(kShield, sphere(8, 16));
  add(kGround, ground());
  add(kShadow, softSpot(SoftSpot::Shadow));
  add(kCloud, cloud());
  add(kSoftCloud, softCloud());
  add(kIsland, island());
  // Scenery lies far below and is drawn by the hundred: as its image from above.
  add(kTree, drawnAsImage(tree()));
  add(kRock, drawnAsImage(rock()));
  add(kHouse, drawnAsImage(house()));
  add(kBossBody, bossBody());
  add(kBossHand, bossHand());
  add(kBulletMeshes[0], smallShot());
  add(kBulletMeshes[1], missileShot());
  add(kBulletMeshes[2], heartShot());
  add(kBulletMeshes[3], novaShot());
  add(kBulletMeshes[4], rocketShot());
  add(kPlaneShot, planeShot());
  add(kPickupMeshes[0], snack());
  add(kPickupMeshes[1], money());
  add(kPickupMeshes[2], volley());
  add(kPlaneMeshes[0], swift());
  add(kPlaneMeshes[1], delta());
  add(kPlaneMeshes[2], twin());
  add(kPlaneMeshes[3], heavy());
  add(kMonsterMeshes[0], drone());
  add(kMonsterMeshes[1], fighter());
  add(kMonsterMeshes[2], bomber());
  add(kMonsterMeshes[3], saucer());
}

// emplace keeps the mesh already stored under a name, so a duplicate name is dropped without an
// error.
void MeshLibrary::add(const char* name, Mesh mesh) { meshes_.emplace(name, std::move(mesh)); }

// For names that may be missing; the pointer leads into the library and is not a copy.
const Mesh* MeshLibrary::find(std::string_view name) const {
  const auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : &it->second;
}

const Mesh& MeshLibrary::get(std::string_view name) const {
  // For names that must exist: a wrong one fails here, with the name in the message, rather than
  // later at a null mesh.
  if (const Mesh* mesh = find(name)) return *mesh;
  throw std::out_of_range(fmt::format("there is no mesh named \"{}\"", name));
}

std::vector<std::string> MeshLibrary::names() const {
  std::vector<std::string> names;
  for (const auto& [name, mesh] : meshes_) names.push_back(name);
  return names;
}
