/*
 * Describes the visible interface as JSON for the state report. The helpers read their parts
 * through handles, singletons or scene lookups, and a part that is missing comes out as null or is
 * left out, so one callback serves the menu and a run alike. That callback, registered at the end,
 * joins their results under fixed keys.
 */
#include "content/panels/PanelsReport.h"

#include <array>
#include <utility>

#include "flow/GameManager.h"
#include "flow/ScoreBoard.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/HealthBar.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"
#include "shop/LevelSelectCanvas.h"
#include "shop/ShopManager.h"

namespace {

using json = nlohmann::json;

bool shown(const SceneObject* object) { return object && Canvas::isShown(*object); }

// Reports the text even when its object is hidden; null means there is no text widget. shownText
// is for places where being hidden carries meaning.
json textOf(const Handle<Text>& text) { return text ? json(text->text()) : json(nullptr); }

json shownText(const Handle<Text>& text) {
  return text && shown(&text->sceneObject()) ? json(text->text()) : json(nullptr);
}

json shownPanels(const World& world, const UIManager& ui) {
  const GameManager* game = GameManager::_instance.get();
  const ShopManager* shop = ShopManager::instance.get();
  // The array order is the order of names in the result. Several panels can be listed at once, and
  // a null pointer, such as the shop's without a ShopManager, is skipped by shown.
  const std::array<std::pair<const char*, const SceneObject*>, 10> panels{{
      {"startMenu", ui.startMenuUI.get()},
      {"shop", shop ? shop->shopCanvas.get() : nullptr},
      {"redeem", world.find("Managers/UI/Redeem")},
      {"credits", ui.creditMenu.get()},
      {"achievements", ui.achievementMenu.get()},
      {"loading", ui.loadingUI.get()},
      {"inGame", ui.inGameUI.get()},
      {"controls", game ? game->controller.get() : nullptr},
      {"pause", ui.pauseMenu.get()},
      {"end", ui.victoryUI.get()},
  }};
  json names = json::array();
  for (const auto& [name, panel] : panels) {
    if (shown(panel)) names.push_back(name);
  }
  return names;
}

json endPanel(const UIManager& ui) {
  if (!shown(ui.victoryUI.get())) return nullptr;
  // The heading is read without a visibility check of its own; the notice has one, since it can be
  // hidden inside a visible panel.
  json end{{"heading", textOf(ui.levelEndText)}, {"notice", shownText(ui.runNotSavedText)}};
  // Without a score board these three keys are absent, not null.
  if (const ScoreBoard* board = ScoreBoard::_instance.get()) {
    end["kills"] = textOf(board->_killCountText);
    end["score"] = textOf(board->_scoreText);
    end["money"] = textOf(board->_moneyText);
  }
  return end;
}

json loadingPanel(const UIManager& ui) {
  if (!shown(ui.loadingUI.get())) return nullptr;
  return {{"reminder", textOf(ui.loadingReminderText)},
          {"progress", ui.progressBar ? json(ui.progressBar->value()) : json(nullptr)}};
}

json carousel(const World& world) {
  const LevelSelectCanvas* stages = world.findObjectOfType<LevelSelectCanvas>();
  if (!stages || !shown(&stages->sceneObject())) return nullptr;
  return {{"entry", stages->selectID}, {"label", textOf(stages->stageNumber)}, {"stage", textOf(stages->stageText)}};
}

const Player* plane(const World& world) {
  const SceneObject* object = world.findWithTag("Player");
  return object ? object->getComponent<Player>() : nullptr;
}

// A missing player, bar or slider ends in null, so the chain needs no separate checks by the
// caller.
json healthBar(const Player* player) {
  const HealthBar* bar = player ? player->healthBar.get() : nullptr;
  const Slider* slider = bar ? bar->getComponent<Slider>() : nullptr;
  if (!slider) return nullptr;
  return {{"value", slider->value()}, {"max", slider->maxValue()}};
}

// Keeps one element per slot so that positions match the skills: three slots with the middle one
// empty give an object, null and an object.
json skillButtons(const Player* player) {
  const PlayerSkill* skills = player ? player->skill.get() : nullptr;
  if (!skills) return nullptr;
  json buttons = json::array();
  for (const Handle<Button>& button : skills->skills) {
    if (!button) {
      buttons.push_back(nullptr);
      continue;
    }
    buttons.push_back({{"shown", shown(&button->sceneObject())}, {"interactable", button->interactable()}});
  }
  return buttons;
}

}  // namespace

void PanelsReport::addTo(StateReport& report) {
  // Captures nothing and looks everything up anew when called, so no pointer is held across a
  // scene change.
  report.addSection("panels", [](World& world) -> json {
    const UIManager* ui = UIManager::_instance.get();
    if (!ui) return nullptr;
    const Player* player = plane(world);
    return {{"shown", shownPanels(world, *ui)},
            {"end", endPanel(*ui)},
            {"loading", loadingPanel(*ui)},
            {"money", textOf(ui->moneyText)},
            {"menuNotice", shownText(ui->savingOffText)},
            {"carousel", carousel(world)},
            {"healthBar", healthBar(player)},
            {"skills", skillButtons(player)}};
  });
}
