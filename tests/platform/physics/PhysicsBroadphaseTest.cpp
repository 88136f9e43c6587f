#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "platform/physics/CollisionShape.h"
#include "platform/physics/SpatialGrid.h"

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs everyPair(const std::vector<Aabb>& boxes, const std::vector<int>& layers, const LayerMatrix& matrix) {
  Pairs pairs;
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
      if (matrix.collides(layers[i], layers[j]) && boxes[i].overlaps(boxes[j])) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

// Boxes of every kind the game makes: bullets, monsters, walls across the level, zones,
// boxes on cell borders, boxes far off the play area, piles at one point, broken ones.
std::vector<Aabb> mixedScene(std::mt19937& random) {
  std::uniform_real_distribution<float> x(-10, 10);
  std::uniform_real_distribution<float> z(-20, 20);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Aabb> boxes;
  auto add = [&](glm::vec3 centre, glm::vec3 half) { boxes.push_back({centre - half, centre + half}); };
  for (int i = 0; i < 300; ++i) add({x(random), 0, z(random)}, glm::vec3(0.05f + 0.2f * unit(random)));
  for (int i = 0; i < 40; ++i) add({x(random), 0, z(random)}, {0.3f + 2 * unit(random), 0.5f, 0.3f + 2 * unit(random)});
  for (int i = 0; i < 4; ++i) add({0, 0, z(random)}, {12, 1, 0.5f});      // walls across the level
  for (int i = 0; i < 4; ++i) add({x(random), 0, z(random)}, {6, 1, 6});  // zones
  for (int i = 0; i < 20; ++i) {
    const float cx = std::round(x(random));
    const float cz = std::round(z(random));
    boxes.push_back({{cx, 0, cz}, {cx + 1, 0, cz + 1}});  // on cell borders, touching each other
  }
  for (int i = 0; i < 20; ++i) add({1e7f + x(random), 0, -1e7f + z(random)}, glm::vec3(0.5f));
  for (int i = 0; i < 10; ++i) add({3, 0, 3}, glm::vec3(0.1f));
  add({NAN, 0, 0}, glm::vec3(1));
  add({0, 0, 0}, {INFINITY, 1, 1});
  boxes.push_back({{-1, -1, -1}, {1, 1, 1}});
  boxes.push_back({{5, 4, 5}, {6, 6, 6}});  // above the others: overlaps in X-Z only
  std::shuffle(boxes.begin(), boxes.end(), random);
  return boxes;
}

TEST(PhysicsBroadphase, FindsExactlyThePairsThatACheckOfEveryPairFinds) {
  SpatialGrid grid;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> layer(0, 3);
  for (int round = 0; round < 20; ++round) {
    const std::vector<Aabb> boxes = mixedScene(random);
    std::vector<int> layers(boxes.size());
    for (int& l : layers) l = layer(random);
    LayerMatrix matrix;
    matrix.setCollision(1, 1, false);
    if (round % 2) matrix.setCollision(0, 2, false);
    if (round % 4 == 0) {  // as the game's layers: two kinds of shot that meet neither themselves nor each other
      matrix.setCollision(2, 2, false);
      matrix.setCollision(1, 2, false);
      matrix.setCollision(3, 3, false);
    }

    std::vector<SpatialGrid::Pair> found;
    grid.findPairs(boxes, layers, matrix, found);
    Pairs fromGrid;
    for (const auto& p : found) {
      ASSERT_LT(p.first, p.second);
      fromGrid.emplace_back(p.first, p.second);
    }
    std::sort(fromGrid.begin(), fromGrid.end());
    EXPECT_EQ(std::adjacent_find(fromGrid.begin(), fromGrid.end()), fromGrid.end()) << "a pair reported twice";
    EXPECT_EQ(fromGrid, everyPair(boxes, layers, matrix)) << "round " << round;
  }
}

TEST(PhysicsBroadphase, EmptyAndAllLargeScenesWork) {
  SpatialGrid grid;
  LayerMatrix matrix;
  std::vector<SpatialGrid::Pair> found{{1, 2}};
  grid.findPairs({}, {}, matrix, found);
  EXPECT_TRUE(found.empty());
  const std::vector<Aabb> walls{{{-50, 0, 0}, {50, 1, 1}}, {{-50, 0, 0.5f}, {50, 1, 2}}, {{-50, 0, 3}, {50, 1, 4}}};
  const std::vector<int> layers{0, 0, 0};
  grid.findPairs(walls, layers, matrix, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(std::tie(found[0].first, found[0].second), std::make_tuple(0u, 1u));
}

}  // namespace

// Fast bullets come with the segment they were swept along and are entered in the cells along
// it: every box the swept sphere really touches is paired with it, each pair once.
TEST(PhysicsBroadphase, SweptSpheresMeetEveryBoxTheirSweepTouches) {
  SpatialGrid grid;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-10, 10);
  std::uniform_real_distribution<float> z(-20, 20);
  std::uniform_real_distribution<float> reach(-40, 40);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int round = 0; round < 10; ++round) {
    std::vector<CollisionShape> shapes;
    std::vector<SpatialGrid::Sweep> sweeps;
    for (int i = 0; i < 200; ++i) {  // monsters and walls, unswept
      const glm::vec3 half(0.2f + 2 * unit(random), 0.5f, 0.2f + (i % 20 == 0 ? 15.0f : 2.0f) * unit(random));
      shapes.push_back(CollisionShape::box({x(random), 0, z(random)}, glm::quat(1, 0, 0, 0), half));
      sweeps.emplace_back();
    }
    for (int i = 0; i < 100; ++i) {  // bullets that moved up to 40 units in one step, some not at all
      const glm::vec3 to(x(random), 0, z(random));
      const glm::vec3 from = i % 10 == 0 ? to : to - glm::vec3(reach(random), 0, reach(random));
      shapes.push_back(CollisionShape::capsule(from, to, 0.15f));
      sweeps.push_back({from.x, from.z, to.x, to.z, 0.15f});
    }
    std::vector<Aabb> boxes;
    for (const CollisionShape& shape : shapes) boxes.push_back(shape.bounds());
    std::vector<int> layers(boxes.size(), 0);
    for (std::size_t i = 200; i < layers.size(); ++i) layers[i] = 1;
    LayerMatrix matrix;
    matrix.setCollision(1, 1, round % 2 == 1);  // bullets that look up the cells, or are entered in them

    std::vector<SpatialGrid::Pair> found;
    grid.findPairs(boxes, layers, matrix, found, sweeps);
    Pairs fromGrid;
    for (const auto& p : found) {
      ASSERT_LT(p.first, p.second);
      ASSERT_TRUE(boxes[p.first].overlaps(boxes[p.second]));
      ASSERT_TRUE(matrix.collides(layers[p.first], layers[p.second]));
      fromGrid.emplace_back(p.first, p.second);
    }
    std::sort(fromGrid.begin(), fromGrid.end());
    EXPECT_EQ(std::adjacent_find(fromGrid.begin(), fromGrid.end()), fromGrid.end()) << "a pair reported twice";
    for (const auto& [i, j] : everyPair(boxes, layers, matrix)) {
      if (!shapes[i].overlaps(shapes[j])) continue;
      EXPECT_TRUE(std::binary_search(fromGrid.begin(), fromGrid.end(), std::make_pair(i, j)))
          << "round " << round << ": touching pair " << i << ", " << j << " not found";
    }
  }
}
