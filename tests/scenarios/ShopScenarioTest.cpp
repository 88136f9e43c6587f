/*
 * Plays the start menu through scripted clicks and key presses, then checks what the widgets show,
 * what the game holds in memory and what the save file contains. A test that needs a particular
 * start writes the save record before its first runTo, queues script lines stamped with frame
 * numbers, and advances to the frame whose result it wants to read. Most expectations therefore
 * depend on the pairing of a click's frame with the runTo that follows it, and moving one means
 * moving the other. The layout tests at the end reuse the same fixture under two window shapes and
 * compare the arrows with the projected planes frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/panels/MenuStyle.h"
#include "content/scenes/InitialProgress.h"
#include "content/templates/PlaneCatalogue.h"
#include "flow/GameManager.h"
#include "GameScenario.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/Player.h"
#include "save/SaveManager.h"
#include "save/StageProgress.h"
#include "shop/ShopManager.h"

namespace {

// The stage carousel hangs under the start menu, while the shop and the redeem panel are its
// siblings, so they can be shown while the start menu is hidden.
constexpr const char* kStages = "Managers/UI/StartMenu/LevelSelect";
constexpr const char* kShop = "Managers/UI/Shop";
constexpr const char* kRedeem = "Managers/UI/Redeem";

// The start menu's shop, stage carousel and redeem panel, worked through their widgets.
class ShopScenario : public GameScenario {
 protected:
  std::string savePath() const { return (dataDir / "playersavedata.txt").string(); }
  bool saved() const { return std::filesystem::exists(savePath()); }
  // Reads the file anew on each call, so a check made through it sees what has reached the disk
  // and not what the game holds in memory.
  PlayerSaveData savedRecord() const { return SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()); }
  // Replaces the save file with the initial progress plus the given money. The tests call it
  // before their first runTo, so that the game finds the record when it starts.
  void startWithMoney(std::int32_t money) {
    PlayerSaveData record = InitialProgress::record();
    record.money = money;
    SaveManager::WriteToBinaryFile(savePath(), record);
  }
  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  // A path that finds no object counts as not shown, so a negative check holds for an absent
  // object as well as for a hidden one.
  bool shown(const std::string& path) {
    const SceneObject* object = world.find(path);
    return object && Canvas::isShown(*object);
  }
  // The path must name an existing object that carries a Text, since neither lookup is checked
  // here; the same goes for button() below.
  std::string text(const std::string& path) { return world.find(path)->getComponent<Text>()->text(); }
  const Button& button(const std::string& path) { return *world.find(path)->getComponent<Button>(); }
  // Builds one script line, such as "f3 click ..." for frame 3. The closing newline lets lines be
  // joined with + into one script.
  static std::string at(int frame, const std::string& action) {
    return "f" + std::to_string(frame) + " " + action + "\n";
  }
  static std::string click(int frame, const std::string& path) { return at(frame, "click " + path); }
};

TEST_F(ShopScenario, TheCarouselOpensOnTheChallengeAndItsLeftEntryStartsTheEndlessMode) {
  runTo(2);
  EXPECT_EQ(text(std::string(kStages) + "/StageNumber"), "Stage 2/7");
  EXPECT_EQ(text(std::string(kStages) + "/StageName"), "Challenge");
  EXPECT_TRUE(shown(std::string(kStages) + "/RightArrow"));  // to the gauntlet

  // Queued after frame 2 has run, so both clicks still lie ahead: the arrow at frame 3, the start
  // at frame 4.
  script(click(3, std::string(kStages) + "/LeftArrow") + click(4, std::string(kStages) + "/StartButton"));
  // Stops between the two clicks, while the menu is still up to be read.
  runTo(3);
  EXPECT_EQ(text(std::string(kStages) + "/StageNumber"), "Endless Mode");
  EXPECT_EQ(text(std::string(kStages) + "/StageName"), "Endless skies");
  EXPECT_FALSE(shown(std::string(kStages) + "/LeftArrow"));
  EXPECT_TRUE(shown(std::string(kStages) + "/RightArrow"));
  // Leaves 36 frames after the start click for the scene to change and the run to begin.
  runTo(40);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(game().gameState, GameState::InGame);
}

// A later stage opens once the one before it is won: the challenge stage's victory is the save
// record's, the others' are in the progress file, and a locked stage cannot be started.
TEST_F(ShopScenario, LaterStagesOpenOneByOneAsTheOneBeforeIsWon) {
  // The two sources must agree to open the later stages: this flag opens the coast, and the
  // coast's win in the progress file opens the desert. The desert is settled with 90 but not won,
  // so the entries after it stay locked.
  PlayerSaveData record = InitialProgress::record();
  record.challengeModeCleared = true;
  SaveManager::WriteToBinaryFile(savePath(), record);
  StageProgress progress;
  progress.settle("coaststage", 400, true);
  progress.settle("desertstage", 90, false);
  progress.write(StageProgress::pathIn(dataDir.string()));
  std::string clicks;
  // The carousel opens on entry 1, so the four clicks at frames 3 to 6 bring up entries 2 to 5 in
  // turn.
  for (int at = 3; at <= 6; ++at) clicks += click(at, std::string(kStages) + "/RightArrow");
  script(clicks);
  runTo(2);
  // The cards are read at frame 2, before a single arrow click, so each must carry its result line
  // without having been selected.
  const std::string cards = std::string(kStages) + "/Carousel/";
  EXPECT_EQ(text(cards + "Entry2/Best"), "Won, best 400");  // the coast, open after the challenge
  EXPECT_EQ(text(cards + "Entry3/Best"), "Best 90");        // the desert, open after the coast
  EXPECT_EQ(text(cards + "Entry4/Best"), "Locked: win the stage before");
  EXPECT_EQ(text(cards + "Entry5/Best"), "Locked: win the stage before");
  // One start button serves every entry, so its state has to be read again after each step of the
  // carousel.
  const Button& start = *world.find(std::string(kStages) + "/StartButton")->getComponent<Button>();
  const bool startable[] = {true, true, false, false};  // entries 2 to 5
  for (int entry = 2; entry <= 5; ++entry) {
    // Entry 2 is reached at frame 3 and entry 5 at frame 6, hence the entry plus one.
    runTo(static_cast<std::uint64_t>(entry) + 1);
    EXPECT_EQ(text(std::string(kStages) + "/StageNumber"), fmt::format("Stage {}/7", entry + 1));
    EXPECT_EQ(start.interactable(), startable[entry - 2]) << entry;
  }
}

TEST_F(ShopScenario, APlaneBoughtAndEquippedIsSavedAndFlownInTheNextRun) {
  const Plane delta = PlaneCatalogue::planes()[1];
  // The 25 on top of the price is what must be left after the purchase, which tells a correct
  // deduction from money merely set to zero.
  startWithMoney(delta.purchasePrice + 25);
  const std::string equip = std::string(kShop) + "/EquipButton";
  // The same button is pressed twice: at frame 4 it buys the plane and at frame 5, now labelled
  // "Equip", it equips it.
  script(click(2, "Managers/UI/StartMenu/ShopButton") + click(3, std::string(kShop) + "/RightButton") +
         click(4, equip) + click(5, equip) + click(6, std::string(kShop) + "/BackButton"));
  runTo(3);
  EXPECT_TRUE(shown(kShop));
  EXPECT_FALSE(shown("Managers/UI/StartMenu"));
  EXPECT_EQ(text(std::string(kShop) + "/PlaneName"), delta.planeName);
  EXPECT_EQ(text(equip + "/Label"), "Buy $" + std::to_string(delta.purchasePrice));

  // The purchase must be in the file right after its own click, before the plane is equipped or
  // the shop is closed.
  runTo(4);
  EXPECT_EQ(text(equip + "/Label"), "Equip");
  EXPECT_EQ(text(std::string(kShop) + "/Money"), "$25");
  EXPECT_TRUE(savedRecord().planeSaveData->at(1).bought);
  runTo(6);
  EXPECT_EQ(savedRecord().selectedPlane, 1);
  EXPECT_EQ(savedRecord().money, 25);
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));
  EXPECT_EQ(text("Managers/UI/StartMenu/Money"), "$25");

  // A second script is queued once the clicks of the first, which end at frame 6, have been
  // played.
  script(click(7, std::string(kStages) + "/StartButton"));
  runTo(45);
  // An assertion that ends the test, because the lookups below dereference the plane's objects
  // without checking them.
  ASSERT_EQ(game().gameState, GameState::InGame);
  SceneObject& plane = *world.find("Rig/Player");
  // The model numbers follow the catalogue index: plane 1 shows Model1 and hides Model0, the
  // starting plane's.
  EXPECT_TRUE(plane.find("Model1")->activeSelf());
  EXPECT_FALSE(plane.find("Model0")->activeSelf());
  EXPECT_EQ(plane.getComponent<Player>()->max_hp, delta.HealthLevelStat.front());
}

// Each row shows its own stat, its bars run to that stat's largest value on any plane, and its
// button upgrades that stat alone.
TEST_F(ShopScenario, EachStatsRowShowsAndUpgradesItsOwnStat) {
  const std::vector<Plane> planes = PlaneCatalogue::planes();
  const Plane& swift = planes[0];
  // Takes a pointer to one of the stat tables and returns its largest value over all planes and
  // levels. Converting to float lets one lambda serve each table whatever its element type.
  const auto top = [&](auto table) {
    float most = 0.0f;
    for (const Plane& plane : planes) {
      for (const auto value : plane.*table) most = std::max(most, static_cast<float>(value));
    }
    return most;
  };
  // Price index 0 pays for level 2 and index 1 for level 3, so after one upgrade the button must
  // show the price at index 1.
  const struct {
    const char* name;
    std::string first, second;  // the stat's value at levels 1 and 2
    std::string secondPrice;    // the price of level 3
    float barTop;
  } rows[] = {
      {"Damage", fmt::format("{}", swift.AttackLevelStat[0]), fmt::format("{}", swift.AttackLevelStat[1]),
       fmt::format("{}", swift.AttackUpgradePrice[1]), top(&Plane::AttackLevelStat)},
      {"Health", fmt::format("{}", swift.HealthLevelStat[0]), fmt::format("{}", swift.HealthLevelStat[1]),
       fmt::format("{}", swift.HealthUpgradePrice[1]), top(&Plane::HealthLevelStat)},
      {"Speed", fmt::format("{:.7g}", swift.SpeedLevelStat[0]), fmt::format("{:.7g}", swift.SpeedLevelStat[1]),
       fmt::format("{}", swift.SpeedUpgradePrice[1]), top(&Plane::SpeedLevelStat)},
  };
  startWithMoney(10000);
  std::string clicks = click(2, "Managers/UI/StartMenu/ShopButton");
  // Damage is upgraded at frame 3, Health at frame 4 and Speed at frame 5, one row per frame.
  for (int i = 0; i < 3; ++i) clicks += click(3 + i, std::string(kShop) + "/" + rows[i].name + "/Upgrade");
  script(clicks);
  runTo(2);
  // After frame 2 + upgraded, exactly the first so many rows have been raised. With upgraded = 1,
  // Damage must show its second value while Health and Speed still show their first, which catches
  // a button wired to another row's stat.
  for (int upgraded = 0; upgraded <= 3; ++upgraded) {
    runTo(static_cast<std::uint64_t>(2 + upgraded));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(rows[i].name) + " after " + std::to_string(upgraded) + " upgrades");
      const std::string row = std::string(kShop) + "/" + rows[i].name;
      // Were the two values equal, the check below would pass without an upgrade having happened.
      ASSERT_NE(rows[i].first, rows[i].second);
      EXPECT_EQ(text(row + "/Value"), i < upgraded ? rows[i].second : rows[i].first);
      if (i < upgraded) {
        EXPECT_EQ(text(row + "/Upgrade/Label"), rows[i].secondPrice);
      }
      EXPECT_FLOAT_EQ(world.find(row + "/Bar")->getComponent<Slider>()->maxValue(), rows[i].barTop);
      EXPECT_FLOAT_EQ(world.find(row + "/MaximumBar")->getComponent<Slider>()->maxValue(), rows[i].barTop);
    }
  }
  // The record is kept in a named local because the reference below points into it and would
  // outlive a temporary.
  const PlayerSaveData file = savedRecord();
  const PlayerSaveData::PlaneSaveData& saved = file.planeSaveData->at(0);
  // Levels count from 1, so a 2 on each stat means one upgrade apiece.
  EXPECT_EQ(saved.attackCurrentLevel, 2);
  EXPECT_EQ(saved.healthCurrentLevel, 2);
  EXPECT_EQ(saved.speedCurrentLevel, 2);
}

TEST_F(ShopScenario, TheStageOpensOnThePlaneTheFileHasEquipped) {
  PlayerSaveData record = InitialProgress::record();
  record.planeSaveData->at(2).bought = true;
  record.selectedPlane = 2;
  SaveManager::WriteToBinaryFile(savePath(), record);
  runTo(2);
  // The row of planes shifts by 2 units per index, so plane 2 stands under the camera at x = -4.
  EXPECT_FLOAT_EQ(world.find("ShopStage/Planes")->transform().position().x, -4.0f);
}

TEST_F(ShopScenario, WithoutTheMoneyThePlaneCannotBeBought) {
  // No record is written first, so the game starts from its initial progress with no money.
  script(click(2, "Managers/UI/StartMenu/ShopButton") + click(3, std::string(kShop) + "/RightButton"));
  runTo(3);
  const std::string equip = std::string(kShop) + "/EquipButton";
  EXPECT_FALSE(button(equip).interactable());
  // The click is tried directly, not through the script, so that the exception for a button that
  // cannot be pressed can be caught here.
  EXPECT_THROW(world.pointers().clickPath(equip), std::runtime_error);
  EXPECT_EQ(game().playerSaveData.money, 0);
  EXPECT_FALSE(game().playerSaveData.planeSaveData->at(1).bought);
  // Looking at a plane without buying it must not create a save file.
  EXPECT_FALSE(saved());
}

// An offer the money cannot pay is dimmed with its price in the warning colour, whichever plane
// is shown and whatever spent the money; a press on it changes nothing, as before.
TEST_F(ShopScenario, OffersTheMoneyCannotPayAreDimmedWithTheirPriceInTheWarningColour) {
  const std::string shop(kShop);
  const std::vector<std::string> upgrades{shop + "/Damage/Upgrade", shop + "/Health/Upgrade", shop + "/Speed/Upgrade"};
  const std::string equip = shop + "/EquipButton";
  // Checks that the two signs of an unpayable offer, the dimmed button and the label's colour,
  // agree, then returns the shared answer for the caller to compare.
  const auto unpayable = [&](const std::string& path) {
    const bool dimmed = button(path).dimmed();
    const glm::vec4 colour = world.find(path + "/Label")->getComponent<Text>()->colour();
    EXPECT_EQ(dimmed, colour == MenuStyle::kBad) << path << ": a dimmed offer's price is in the warning colour";
    return dimmed;
  };
  // Upgrade buttons must stay interactable even when dimmed, unlike the buy button of a plane the
  // money cannot pay for.
  const auto expectOffers = [&](bool upgradesUnpayable, bool planeUnpayable) {
    for (const std::string& upgrade : upgrades) {
      EXPECT_EQ(unpayable(upgrade), upgradesUnpayable) << upgrade;
      EXPECT_TRUE(button(upgrade).interactable()) << upgrade << ": a press still reaches the shop";
    }
    EXPECT_EQ(unpayable(equip), planeUnpayable);
  };
  startWithMoney(60);  // Swift's first steps cost 50 each, Delta's 100, and Delta itself 3000
  // Delta's upgrade is pressed at frame 4 with $60 against a price of $100, and Swift's at frame 6
  // with $60 against $50, which leaves the $10 checked at the end.
  script(click(2, "Managers/UI/StartMenu/ShopButton") + click(3, shop + "/RightButton") + click(4, upgrades[0]) +
         click(5, shop + "/LeftButton") + click(6, upgrades[0]));
  const struct {
    const char* shown;
    bool upgradesUnpayable, planeUnpayable;
  } steps[] = {
      {"Swift, $60", false, false},                  // "Equipped": nothing to pay
      {"Delta, $60", true, true},                    // "Buy $3000", its steps $100
      {"Delta, its upgrade pressed", true, true},    // and nothing changed
      {"Swift again", false, false},                 // its $50 steps payable again
      {"Swift, $10 after an upgrade", true, false},  // the next steps cost $75 and $50
  };
  // Step i describes the shop after frame 2 + i, so the rows of the table must stay in the order
  // of the clicks.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(steps[i].shown);
    runTo(static_cast<std::uint64_t>(2 + i));
    expectOffers(steps[i].upgradesUnpayable, steps[i].planeUnpayable);
  }
  EXPECT_EQ(game().playerSaveData.money, 10);
  EXPECT_EQ(savedRecord().money, 10);
  EXPECT_EQ(savedRecord().planeSaveData->at(1).attackCurrentLevel, 1) << "the press it could not pay changed nothing";
}

TEST_F(ShopScenario, ACodeTypedIntoTheRedeemPanelPaysOnceAndIsSaved) {
  const std::string submit = std::string(kRedeem) + "/SubmitButton";
  // The code field is clicked before the typing, and the button is pressed twice so that the
  // second press offers a code already redeemed.
  script(click(2, "Managers/UI/StartMenu/RedeemButton") + click(3, std::string(kRedeem) + "/Code") +
         at(4, "type cloudNineWing") + click(5, submit) + click(6, submit));
  runTo(2);
  EXPECT_TRUE(shown(kRedeem));
  runTo(5);
  EXPECT_TRUE(shown(std::string(kRedeem) + "/SuccessText"));
  EXPECT_FALSE(shown(std::string(kRedeem) + "/ErrorText"));
  EXPECT_EQ(game().playerSaveData.money, 3000);
  EXPECT_EQ(text("Managers/UI/StartMenu/Money"), "$3000");
  const PlayerSaveData file = savedRecord();
  EXPECT_EQ(file.money, 3000);
  // The redeemed code is stored with the money, and that record is what a repeated code can be
  // refused by.
  EXPECT_EQ(file.codes.redeemCode, std::vector<RedeemCodes::Code>{"cloudNineWing"});

  // The second press swaps the success line for the error line and leaves the money at 3000, in
  // memory and in the file.
  runTo(6);
  EXPECT_TRUE(shown(std::string(kRedeem) + "/ErrorText"));
  EXPECT_FALSE(shown(std::string(kRedeem) + "/SuccessText"));
  EXPECT_EQ(game().playerSaveData.money, 3000);
  EXPECT_EQ(savedRecord().money, 3000);
}

// A keyboard player types, mends and submits the code without leaving the keys.
TEST_F(ShopScenario, ReturnSubmitsTheCodeAndEditingItClearsTheResultLine) {
  const std::string error = std::string(kRedeem) + "/ErrorText";
  // The code is typed with one g too many, so Return at frame 5 is refused. Backspace at frame 7
  // mends it, and Return at frame 9 submits the valid code.
  script(click(2, "Managers/UI/StartMenu/RedeemButton") + click(3, std::string(kRedeem) + "/Code") +
         at(4, "type cloudNineWingg") + at(5, "key Return") + at(7, "key Backspace") + at(9, "key Return"));
  runTo(5);
  EXPECT_TRUE(shown(error));
  runTo(7);
  EXPECT_FALSE(shown(error)) << "the line spoke of the text before the edit";
  runTo(9);
  EXPECT_TRUE(shown(std::string(kRedeem) + "/SuccessText"));
  EXPECT_EQ(game().playerSaveData.money, 3000);
}

// Home reloads the start scene around the kept managers: the kept shop takes the new stage.
// The credits stay open over it, as the kept interface manager had them, until closed.
TEST_F(ShopScenario, TheKeptShopDrivesTheStageThatHomeBrings) {
  // Home is pressed from the credits at frame 3. The shop is opened after that, at frame 6, so the
  // arrow click at frame 7 has to move the planes of the reloaded scene.
  script(click(2, "Managers/MenuBar/CreditsButton") + click(3, "Managers/UI/Credits/HomeButton") +
         click(5, "Managers/UI/Credits/CloseButton") + click(6, "Managers/UI/StartMenu/ShopButton") +
         click(7, std::string(kShop) + "/RightButton"));
  runTo(40);
  // Looked up after the reload, so this is the new stage's object; at x = -2 it stands on plane 1.
  const SceneObject& planes = *world.find("ShopStage/Planes");
  EXPECT_FLOAT_EQ(planes.transform().position().x, -2.0f);
  EXPECT_FLOAT_EQ(planes.transform().position().y, -0.4f);
  EXPECT_FALSE(Log::contains("missing"));
}

}  // namespace

namespace {

// A rectangle on the screen, in pixels, y up from the bottom.
struct ScreenBox {
  glm::vec2 min, max;
  // Strict comparisons mean that boxes sharing just an edge do not meet: one ending at x = 100 is
  // clear of one starting at x = 100.
  bool meets(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// The shop in a window of one shape, laid out for it from the start.
class ShopLayout : public ShopScenario, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    // The size has to be set before the base SetUp runs, so that the first layout is already made
    // for this window.
    world.input().setScreenSize(GetParam().x, GetParam().y);
    ShopScenario::SetUp();
  }

  // Where the top-down camera shows a plane model: the square that holds it however it turns
  // (each mesh fits the unit cube about its centre).
  ScreenBox seen(const SceneObject& model) {
    const Camera& camera = *Camera::main(world);
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 centre = model.transform().position();
    const glm::vec2 screen(world.input().screenSize());
    // Half the height of the view, in world units, at the depth of the model, since a plane nearer
    // the camera looks larger.
    const float halfZ = camera.viewHalfHeight(eye.y - centre.y);
    // Pixels per world unit, which comes out equal on both axes. In a 540 by 960 window with halfZ
    // = 4, the half width is 4 * 540 / 960 = 2.25, so 270 / 2.25 and 480 / 4 both give 120.
    const glm::vec2 perUnit = screen * 0.5f / glm::vec2(halfZ * screen.x / screen.y, halfZ);
    // Seen from above, world x runs along the screen's x and world z along its y, measured from
    // the middle of the screen.
    const glm::vec2 at = screen * 0.5f + glm::vec2(centre.x - eye.x, centre.z - eye.z) * perUnit;
    // Half the diagonal of the model's square, about 0.707 times its scale, is the farthest a
    // corner gets as it turns. The x scale stands for both axes, so the model must be scaled
    // evenly.
    const float reach = 0.5f * std::sqrt(2.0f) * model.transform().lossyScale().x;
    return {at - reach * perUnit, at + reach * perUnit};
  }

  ScreenBox arrow(const char* name) {
    const ScreenRect& rect = *world.find(std::string(kShop) + "/" + name)->getComponent<ScreenRect>();
    return {rect.screenMin(), rect.screenMax()};
  }
};

}  // namespace

// The arrows sit clear of every plane on the stage, the neighbours a narrow screen shows at its
// edges included, while the shop opens and the carousel runs to its end and back.
TEST_P(ShopLayout, TheCarouselArrowsNeverCoverAPlane) {
  const std::string shop(kShop);
  std::string clicks = click(2, "Managers/UI/StartMenu/ShopButton");
  // Right at frames 40 and 55, left at 70 and 85, which leaves 15 frames of sliding between clicks
  // and 35 after the last.
  for (int step = 0; step < 4; ++step)
    clicks += click(40 + 15 * step, shop + (step < 2 ? "/RightButton" : "/LeftButton"));
  script(clicks);
  const std::vector<Plane>& planes = ShopManager::instance->planesDB;
  // Each frame is checked by itself, because an overlap could occur halfway through a slide and be
  // gone once the carousel rests.
  for (int until = 2; until <= 120; ++until) {
    runTo(static_cast<std::uint64_t>(until));
    for (const char* name : {"LeftButton", "RightButton"}) {
      for (std::size_t i = 0; i < planes.size(); ++i) {
        ASSERT_FALSE(arrow(name).meets(seen(*planes[i].planeModel)))
            << name << " covers plane " << i << " at frame " << until;
      }
    }
  }
  // Two steps right and two left must end on the plane the shop opened with.
  EXPECT_EQ(ShopManager::instance->_id, 0);
}

// One tall and one wide window; the tall one is where neighbouring planes come close to the
// arrows. The generator names the cases by size, such as 540x960.
INSTANTIATE_TEST_SUITE_P(Shapes, ShopLayout, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720)),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.x, shape.param.y); });
