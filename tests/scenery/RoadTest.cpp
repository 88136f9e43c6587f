/*
 * Tests the generator that lays road pieces in a row as its own children. Pieces are picked at
 * random from the templates and may be turned half round, yet their spacing stays exact and the
 * game's replayable stream is not drawn from. The generator works on the first frame after the
 * build, so each test steps the world before it looks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneryFixture.h"
#include "scenery/RoadDecarationGenerator.h"

namespace {

class RoadTest : public SceneryFixture {
 protected:
  RoadDecarationGenerator& road(std::int32_t blocks, std::vector<TemplateRef> templates) {
    SceneObject& object = world.createObject("Road");
    object.transform().setPosition({-7.0f, -20.0f, 30.0f});
    object.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // the row follows the generator's axes
    RoadDecarationGenerator& made = object.addComponent<RoadDecarationGenerator>();
    made.decaPrefabs = std::move(templates);
    made.plus = {0.0f, 0.0f, 10.0f};
    made.numberOfBlocks = blocks;
    return made;
  }
};

TEST_F(RoadTest, PiecesLieEndToEndFromTheGeneratorEitherWayRound) {
  Handle<RoadDecarationGenerator> made;
  world.build([&] { made = road(40, {named("Straight"), named("Bend")}); });
  frames(1);

  ASSERT_EQ(made->transform().childCount(), 40u);
  EXPECT_EQ(made->times, 40);
  std::set<std::string> names;
  int turned = 0;
  for (std::size_t i = 0; i < 40; ++i) {
    Transform& piece = made->transform().child(i);
    // Piece 0 sits on the generator itself and piece i lies i steps of 10 along its local Z, so
    // the row has no gap at its start.
    EXPECT_EQ(piece.localPosition(), glm::vec3(0.0f, 0.0f, 10.0f * static_cast<float>(i))) << i;
    const float heading = std::abs(headingOf(piece.localRotation()));
    EXPECT_TRUE(heading < 1e-3f || std::abs(heading - 180.0f) < 1e-3f) << heading;
    // Headings are 0 or 180 here, so 90 separates them cleanly.
    if (heading > 90.0f) ++turned;
    names.insert(piece.sceneObject().name());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Straight", "Bend"}));
  // Among 40 pieces about 20 turned ones are expected; the wide bounds only rule out a choice that
  // hardly varies.
  EXPECT_GT(turned, 5);
  EXPECT_LT(turned, 35);
  // In the world the row runs along the generator's own Z, here world +X.
  EXPECT_NEAR(made->transform().child(3).position().x, -7.0f + 30.0f, 1e-4f);
  // Last, because the check takes a draw from the stream it examines.
  EXPECT_TRUE(gameStreamUntouched());
}

TEST_F(RoadTest, NoBlocksOrNoTemplatesMakeNothing) {
  Handle<RoadDecarationGenerator> none;
  Handle<RoadDecarationGenerator> empty;
  world.build([&] {
    none = road(0, {named("Straight")});
    empty = road(5, {});
  });
  // Taken once both generators exist, so only pieces they make could raise it.
  const std::size_t objects = world.objectCount();
  frames(2);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(none->times, 0);
  EXPECT_EQ(empty->times, 0);
}

}  // namespace
