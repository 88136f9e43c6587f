#include "content/panels/StageCarousel.h"

#include <array>
#include <string>
#include <vector>

#include "content/panels/CarouselMemory.h"
#include "content/panels/MenuStyle.h"
#include "content/panels/WidgetFactory.h"
#include "content/stage/StageFile.h"
#include "flow/UIManager.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Text.h"
#include "shop/GauntletBestText.h"
#include "shop/LevelSelectCanvas.h"
#include "shop/StageCardText.h"
#include "shared/SceneBuild.h"

namespace {
// In English: the game's own words show in the player's language (see TextTable::translated).
struct Entry {
  std::string name;     // under the card
  std::string tagline;  // on the card
  glm::vec4 colour;
};
// The stages' cards, in the campaign's order; more stages than colours take them round again.
const std::array<glm::vec4, 5> kStageColours{{{0.6f, 0.28f, 0.18f, 0.92f},
                                              {0.14f, 0.36f, 0.56f, 0.92f},
                                              {0.62f, 0.44f, 0.16f, 0.92f},
                                              {0.2f, 0.16f, 0.36f, 0.92f},
                                              {0.3f, 0.42f, 0.5f, 0.92f}}};
// In build order from index 1: entry s loads build index s + 1. A stage's card says what its
// file calls it and its objective; the gauntlet comes last.
std::vector<Entry> entries() {
  std::vector<Entry> made{{"Endless skies", "Wave after wave:\nhow long can you last?", {0.32f, 0.2f, 0.5f, 0.92f}}};
  for (const Stage& stage : StageFile::campaign()) {
    made.push_back({stage.name, stage.objective, kStageColours[(made.size() - 1) % kStageColours.size()]});
  }
  made.push_back({"Gauntlet", "Round after round,\neach one harder", {0.16f, 0.42f, 0.3f, 0.92f}});
  return made;
}
// Entries from the stage after the challenge stage lock until the one before them is won.
constexpr std::size_t kFirstLocked = SceneBuild::kChallengeStage + 1;
constexpr int kFirstShown = 1;  // the challenge stage, as the menu's first choice of a session
const glm::vec2 kCard{760.0f, 220.0f};
constexpr float kCardHeight = 0.453f;  // share of the screen's height; the arrows flank the card
constexpr float kTaglineFont = 46.0f;
constexpr float kBestFont = 40.0f;
}  // namespace

void StageCarousel::build(WidgetFactory& make, SceneObject& menu, UIManager& ui) {
  SceneObject& stages = make.group(menu, "LevelSelect");
  ui.lvlSelectUI = stages;

  Text& number = make.text(stages, "StageNumber", "", make.at(0.5f, 0.536f), MenuStyle::kLine, MenuStyle::kLineFont);
  SceneObject& strip = make.group(stages, "Carousel");
  const std::vector<Entry> cards = entries();
  std::vector<StageCardText*> progress;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A screen apart: one card in view.
    const Anchored cardAt = make.at(0.5f + static_cast<float>(i), kCardHeight);
    SceneObject& card = make.panel(strip, "Entry" + std::to_string(i), cardAt, kCard, cards[i].colour);
    if (i + 1 == cards.size()) {  // the gauntlet's card shows its best run
      make.text(card, "Tagline", "", {0.0f, 30.0f}, kCard - glm::vec2(60.0f, 80.0f), kTaglineFont)
          .follow(TextTable::translated(cards[i].tagline));
      make.text(card, "Best", "", {0.0f, -75.0f}, {kCard.x - 60.0f, 60.0f}, kBestFont)
          .sceneObject()
          .addComponent<GauntletBestText>();
    } else if (i + 1 < kFirstLocked) {
      make.text(card, "Tagline", "", {0.0f, 0.0f}, kCard - glm::vec2(60.0f, 0.0f), kTaglineFont)
          .follow(TextTable::translated(cards[i].tagline));
    } else {  // a later stage's card shows its progress under its objective
      make.text(card, "Tagline", "", {0.0f, 30.0f}, kCard - glm::vec2(60.0f, 80.0f), kTaglineFont)
          .follow(TextTable::translated(cards[i].tagline));
      progress.push_back(&make.text(card, "Best", "", {0.0f, -75.0f}, {kCard.x - 60.0f, 60.0f}, kBestFont)
                              .sceneObject()
                              .addComponent<StageCardText>());
      progress.back()->entry = static_cast<std::int32_t>(i);
      progress.back()->buildIndex = static_cast<int>(i) + 1;
    }
  }
  Text& name = make.text(stages, "StageName", "", make.at(0.5f, 0.38f), MenuStyle::kLine, MenuStyle::kLineFont);

  LevelSelectCanvas& carousel = strip.addComponent<LevelSelectCanvas>();
  carousel.levelAmount = static_cast<std::int32_t>(cards.size()) + 1;     // the count rule: reachable entries + 1
  carousel.selectID = CarouselMemory::recall(menu.world(), kFirstShown);  // back on the mode just played
  carousel.stageNumber = number;
  carousel.stageText = name;
  for (StageCardText* card : progress) card->carousel = carousel;
  for (const Entry& entry : cards) carousel.stageName.emplace_back(entry.name);
  // Either side of the card, within a phone's width also on a landscape screen.
  const float arrowShare = (MenuStyle::kArrowButton.x * 0.5f + 10.0f) / MenuStyle::kPhoneWidth;
  carousel.leftArrow =
      make.button(stages, "LeftArrow", "<", MenuStyle::inColumn(arrowShare, kCardHeight), MenuStyle::kArrowButton);
  carousel.rightArrow = make.button(stages, "RightArrow", ">", MenuStyle::inColumn(1.0f - arrowShare, kCardHeight),
                                    MenuStyle::kArrowButton);
  carousel.LevelStartButton =
      make.button(stages, "StartButton", TextId::StartStage, make.at(0.5f, 0.3125f), MenuStyle::kBigButton);
  carousel.LevelStartButton->onClick.addListener(
      carousel, [&carousel] { CarouselMemory::remember(carousel.world(), carousel.selectID); });
  make.follow(strip, [&carousel](glm::vec2 screen) { carousel.respace(static_cast<std::int32_t>(screen.x)); });
}
