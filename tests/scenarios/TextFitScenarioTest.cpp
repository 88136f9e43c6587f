#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FreshFolder.h"
#include "app/TtfTextRasterizer.h"
#include "content/scenes/Game.h"
#include "shared/SceneBuild.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/StateReport.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Text.h"
#include "shop/LevelSelectCanvas.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
using Source = std::function<std::string()>;

// Every screen in every language on a phone and a landscape window: each text, drawn as the
// window draws it (the font found for it, at its size on the screen, broken into lines at its
// rectangle's width), must fit its rectangle. A text with more to say than room overflows in
// height, the lines it breaks into running over what lies above and below.
struct Case {
  glm::ivec2 screen;
  Language language;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) {
  return fmt::format("{}x{}{}", info.param.screen.x, info.param.screen.y,
                     info.param.language == Language::English ? "English" : "Chinese");
}

class TextFit : public testing::TestWithParam<Case> {
 protected:
  World world;
  StateReport report;
  std::filesystem::path dataDir = freshFolder();
  TtfTextRasterizer rasterizer;
  std::uint64_t frame = 0;
  int measured = 0;

  void SetUp() override {
    world.dataFolder().setPath(dataDir.string());
    Game::install(world, report);
    world.input().setScreenSize(GetParam().screen.x, GetParam().screen.y);
    Preferences::Values chosen = world.preferences().values();
    chosen.language = GetParam().language;
    world.preferences().set(chosen);
  }

  void play(const std::string& script, std::uint64_t last) {
    InputScriptPlayer player(InputScript::parse(script, "fit.txt", kFrame));
    while (frame < last) {
      player.runActionsFor(world, ++frame);
      world.runFrame(static_cast<float>(kFrame));
    }
    EXPECT_EQ(player.failedClicks(), 0);
  }

  void load(int scene) {
    world.scenes().loadSceneNow(scene);
    play("", frame + 30);
  }

  void fits(const Text& text, const std::string& path) {
    const ScreenRect* rect = text.sceneObject().getComponent<ScreenRect>();
    if (!rect || !Canvas::of(text.sceneObject()) || text.text().empty()) return;
    // As the window's interface drawing sizes and wraps it.
    const glm::vec2 room = rect->screenMax() - rect->screenMin();
    if (rect->height() <= 0.0f || room.x < 1.0f) return;
    const float scale = room.y / rect->height();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    const auto image = rasterizer.render(text.text(), pixelSize, static_cast<int>(rect->width() * scale));
    ASSERT_TRUE(image) << path << ": " << text.text();
    ++measured;
    // A line's box holds the font's leading below the glyphs: a little of it may stand out.
    const float leading = static_cast<float>(pixelSize) * 0.2f;
    EXPECT_LE(static_cast<float>(image->size.x), room.x + 1.0f) << path << ": \"" << text.text() << "\"";
    EXPECT_LE(static_cast<float>(image->size.y), room.y + leading)
        << path << ": \"" << text.text() << "\" takes " << image->size.y << " px of " << room.y;
  }

  void fitsAll(const SceneObject& object, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    for (const Text* text : object.getComponents<Text>()) fits(*text, path);
    for (const Transform* child : object.transform().children()) fitsAll(child->sceneObject(), path);
  }
  void fitsAll() {
    for (const SceneObject* root : world.rootObjects()) fitsAll(*root, "");
  }

  // Each of what a text shows in turn: the longest numbers it counts to, each line it picks from.
  void fitsEach(const std::string& path, const std::vector<Source>& sources) {
    SceneObject* object = world.find(path);
    ASSERT_NE(object, nullptr) << path;
    Text& text = *object->getComponent<Text>();
    for (const Source& source : sources) {
      text.follow(source);
      fits(text, path);
    }
  }
};

TEST_P(TextFit, EveryTextOfEveryScreenFitsItsRectangle) {
  load(0);
  // The ad over the menu, counting down.
  play("f40 click Managers/UI/StartMenu/AdButton\nf160 click Managers/UI/StartMenu/AdButton\n", 200);
  ASSERT_NE(world.find("RewardedVideoAd/Screen"), nullptr);
  fitsEach("RewardedVideoAd/Screen/Status",
           {TextTable::formatted(TextId::AdEndsIn, 30), TextTable::source(TextId::AdThanks)});
  // Every panel of the menu and of a run, shown or not; then what their lines change to.
  fitsAll();
  const std::string ui = "Managers/UI/";
  std::vector<Source> tips;
  for (TextId tip : {TextId::TipSkills, TextId::TipBoss, TextId::TipShop, TextId::TipSteering, TextId::TipPause})
    tips.push_back(TextTable::source(tip));
  fitsEach(ui + "Loading/Reminder", tips);
  fitsEach(ui + "LevelEnd/Heading", {TextTable::source(TextId::Victory), TextTable::source(TextId::Defeat)});
  fitsEach(ui + "LevelEnd/ScoreBoard/Kills", {TextTable::formatted(TextId::Killed, 99999)});
  for (const char* line : {"EndlessBest", "ChallengeBest"})
    fitsEach(ui + "Achievements/" + line, {TextTable::formatted(TextId::HighestScore, 999999999)});
  fitsEach(ui + "Achievements/ChallengeCleared",
           {TextTable::source(TextId::MissionCompleted), TextTable::source(TextId::MissionUncompleted)});
  const auto onOff = [](TextId line) {
    return std::vector<Source>{TextTable::formatted(line, TextTable::get(TextId::On)),
                               TextTable::formatted(line, TextTable::get(TextId::Off))};
  };
  fitsEach(ui + "Options/Panel/FullscreenButton/Label", onOff(TextId::FullscreenIs));
  fitsEach(ui + "Options/Panel/VibrationButton/Label", onOff(TextId::VibrationIs));
  std::vector<Source> languages;
  for (Language language : {Language::English, Language::SimplifiedChinese})
    languages.push_back(TextTable::formatted(TextId::LanguageIs, TextTable::nameOf(language)));
  fitsEach(ui + "Options/Panel/LanguageButton/Label", languages);
  fitsEach(ui + "Shop/EquipButton/Label", {TextTable::formatted(TextId::BuyFor, 999999),
                                           TextTable::source(TextId::Equip), TextTable::source(TextId::Equipped)});
  LevelSelectCanvas& carousel = *world.find(ui + "StartMenu/LevelSelect/Carousel")->getComponent<LevelSelectCanvas>();
  for (int entry = 0; entry < carousel.levelAmount - 1; ++entry) {
    carousel.AddToSelectID(entry - carousel.selectID);
    for (const char* line : {"StageNumber", "StageName"}) {
      fits(*world.find(ui + "StartMenu/LevelSelect/" + line)->getComponent<Text>(), line);
    }
  }
  fitsEach(ui + "StartMenu/LevelSelect/Carousel/Entry6/Best",
           {TextTable::source(TextId::NoGauntletBest), TextTable::formatted(TextId::GauntletBest, 9999999, 99)});

  // A run's own: the challenge stage's boss, the gauntlet's rounds.
  load(2);
  fitsAll();
  load(SceneBuild::kGauntlet);
  fitsAll();
  fitsEach("HUD/Round", {TextTable::formatted(TextId::Round, 99)});
  fitsEach("HUD/RoundBanner", {TextTable::formatted(TextId::Round, 99)});
  fitsEach("GauntletResult/Result",
           {TextTable::formatted(TextId::RoundReached, 99, TextTable::format(TextId::GauntletBest, 9999999, 99)),
            TextTable::formatted(TextId::RoundReachedNewBest, 99, 9999999)});
  EXPECT_GT(measured, 100);  // the walk reached the interface
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         testing::Values(Case{{540, 960}, Language::English},
                                         Case{{540, 960}, Language::SimplifiedChinese},
                                         Case{{1280, 720}, Language::English},
                                         Case{{1280, 720}, Language::SimplifiedChinese}),
                         nameOf);

}  // namespace
