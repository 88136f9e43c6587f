/*
 * Builds the start scene: one persistent object that carries the managers and the interface, with
 * the panels for the start menu, the run, the pause and the end of a level, and then the shop's
 * stage. build() adds the managers first, since the builders after it store panels and texts in
 * their fields and bind button clicks to their methods. Within a canvas the order of creation is
 * the order of drawing, so the touch controls come first and the loading panel last. Popups, the
 * menu bar and the transition have layers of their own.
 */
#include "content/scenes/StartScene.h"

#include "audio/AudioManager.h"
#include "content/panels/AdOffer.h"
#include "content/panels/FirstRunHint.h"
#include "content/panels/MenuStyle.h"
#include "content/panels/OptionsPanel.h"
#include "content/panels/PlayerControls.h"
#include "content/panels/RedeemPanel.h"
#include "content/panels/ShopPanel.h"
#include "content/panels/StageCarousel.h"
#include "content/panels/WidgetFactory.h"
#include "content/scenes/InitialProgress.h"
#include "content/sound/AudioSetup.h"
#include "content/templates/ShopStage.h"
#include "flow/DontDestroy.h"
#include "flow/GameManager.h"
#include "flow/OptionsMenu.h"
#include "flow/PauseKey.h"
#include "flow/SceneController.h"
#include "flow/SceneTransition.h"
#include "flow/ScoreBoard.h"
#include "flow/SwitchToStartScene.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/ScreenTransition.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "replay/ReplayWatchRequest.h"
#include "shop/RedeemCode.h"
#include "shop/ShopManager.h"

namespace {
const glm::vec4 kLoadingBack{0.05f, 0.06f, 0.1f, 1.0f};
const glm::vec4 kTransitionColour{0.0f, 0.0f, 0.0f, 1.0f};
// The menu bar's buttons: the longest label, "Achievements", fits with room on either side.
const glm::vec2 kBarButton{330.0f, 120.0f};
// Lower than WidgetFactory's 0.45: on this 120 high button it gives a font of 42 instead of 54.
constexpr float kBarLabelShare = 0.35f;
// The row of the shop and redeem buttons; the row below it, above the menu bar, is kept free
// for one more offer.
constexpr float kMenuRowY = 0.224f;
const ScreenTransition::Timing kTransitionTiming{0.05f, 0.25f};  // a quick dip, then the new panel shows

// Score board: counters and its grow animation, and the size it grows from.
constexpr float kCounterSeconds = 0.8f;
constexpr float kBoardGrowSeconds = 0.4f;
const glm::vec3 kBoardStartScale{0.2f, 0.2f, 1.0f};
constexpr float kCaptionFont = 40.0f;
const glm::vec2 kHintCard{900.0f, 240.0f};
constexpr float kHintFont = 46.0f;
const glm::vec2 kTipLine{960.0f, 220.0f};  // a loading tip takes up to three lines
constexpr float kCounterFont = 64.0f;
const glm::vec4 kCaptionColour{0.7f, 0.76f, 0.88f, 1.0f};

// A warning line, hidden until the interface manager shows it.
Text& notice(WidgetFactory& make, SceneObject& parent, const char* name, TextId line, const Anchored& at) {
  Text& text = make.text(parent, name, line, at, MenuStyle::kLine, MenuStyle::kLineFont * 0.8f);
  text.setColour(MenuStyle::kBad);
  text.sceneObject().setActive(false);
  return text;
}

// A card of the menu bar's, a popup hidden until its button is pressed that dims the screen
// round it, with its name as its title and a Close button, which backing out clicks, that
// runs `close`.
SceneObject& menuCard(WidgetFactory& make, SceneObject& canvas, const char* name, TextId title, UIManager& ui,
                      void (UIManager::*close)()) {
  SceneObject& card = make.panel(canvas, name, make.at(0.5f, 0.5f), {900.0f, 1000.0f}, MenuStyle::kCard, false);
  ModalPanel& popup = WidgetFactory::makePopup(card);
  popup.dim = MenuStyle::kDim;
  make.text(card, "Title", title, {0.0f, 380.0f}, MenuStyle::kLine, MenuStyle::kTitleFont * 0.8f);
  Button& button = make.button(card, "CloseButton", TextId::Close, {0.0f, -380.0f}, MenuStyle::kSmallButton);
  popup.closeButton = button;
  // Calls the given method on the UI manager. The credits and achievements cards pass the method
  // that their menu bar button also calls, so that one method has to both open and close the card.
  WidgetFactory::onClick<UIManager>(button, ui, [close](UIManager& u) { (u.*close)(); });
  return card;
}

// The way out of a level, the same on the pause menu and the end panel: play it again, or go
// back to the start menu. `restartAt` and `menuAt` are fractions of the screen.
void restartAndMenuButtons(WidgetFactory& make, SceneObject& panel, SceneController& scenes, glm::vec2 restartAt,
                           glm::vec2 menuAt) {
  // Children of a full-screen panel are placed from its middle, so the centre is taken off each
  // screen point. On a 1080 × 1920 layout, (0.5, 0.45) is (540, 864), and less the centre (540,
  // 960) it becomes (0, -96).
  const Anchored centre = make.at(0.5f, 0.5f);
  WidgetFactory::onClick<SceneController>(
      make.button(panel, "RestartButton", TextId::Restart, make.at(restartAt.x, restartAt.y) - centre,
                  MenuStyle::kBigButton),
      scenes, [](SceneController& s) { s.RestartLevel(); });
  WidgetFactory::onClick<SceneController>(
      make.button(panel, "MenuButton", TextId::Menu, make.at(menuAt.x, menuAt.y) - centre, MenuStyle::kBigButton),
      scenes, [](SceneController& s) { s.SceneChange(0); });
}
}  // namespace

// The order matters beyond drawing: PlayerControls fills the root that controls() made, the menu
// bar's middle button needs the options menu, and ShopStage needs the shop manager that
// startMenu() returns.
void StartScene::build(World& world) {
  SceneObject& persistent = persistentObject(world);
  const Managers managers = addManagers(persistent);
  AudioSetup::addTo(persistent);
  WidgetFactory make(world);
  SceneObject& canvas = make.canvas(&persistent, "UI", MenuStyle::kInterfaceLayer).sceneObject();
  managers.game.controller = controls(make, canvas);
  PlayerControls::build(make, managers.game.controller.required("the controls root"));
  ShopManager& shop = startMenu(make, canvas, persistent, managers);
  inGamePanel(make, canvas, managers);
  pauseMenu(make, canvas, managers);
  endPanel(make, canvas, managers);
  creditsMenu(make, canvas, managers);
  achievementsMenu(make, canvas, managers);
  OptionsMenu& options = OptionsPanel::build(make, canvas);
  loadingPanel(make, canvas, managers);
  menuBar(make, persistent, managers, options);
  transition(make, persistent, managers);
  ShopStage::build(world, shop);
}

// The root of all that is to outlast the start scene: the managers and the audio are added to it,
// and the interface, menu bar and transition canvases are its children.
SceneObject& StartScene::persistentObject(World& world) {
  SceneObject& persistent = world.createObject(kPersistentName);
  persistent.setTag(DontDestroy::kTag);
  persistent.addComponent<DontDestroy>();
  return persistent;
}

// Adds the managers and ties them together: the game manager gets the other two, and the scene
// controller gets the object they all sit on. The result holds references, so builders that take
// it as const can still fill in the components' fields.
StartScene::Managers StartScene::addManagers(SceneObject& persistent) {
  GameManager& game = persistent.addComponent<GameManager>();
  UIManager& ui = persistent.addComponent<UIManager>();
  SceneController& scenes = persistent.addComponent<SceneController>();
  persistent.addComponent<PauseKey>();
  game.uiManager = ui;
  game.sceneController = scenes;
  game.playerSaveData = InitialProgress::record();
  // Any outcome other than LevelClear sounds as a defeat.
  game.onEndPanel.addListener(game, [](GameState outcome) {
    AudioManager::PlayFeedback(outcome == GameState::LevelClear ? "Victory" : "Defeat");
  });
  scenes.dontDestroyObj = persistent;
  return {game, ui, scenes};
}

SceneObject& StartScene::controls(WidgetFactory& make, SceneObject& canvas) {
  return make.group(canvas, "Controls", false);  // first on the canvas: every panel lies above it
}

// Fills the start menu and returns the shop manager for build() to pass on. The shop and redeem
// panels are built before their buttons, because each click listener takes the object it acts on
// as its owner.
ShopManager& StartScene::startMenu(WidgetFactory& make, SceneObject& canvas, SceneObject& persistent,
                                   const Managers& managers) {
  SceneObject& menu = make.group(canvas, "StartMenu");
  managers.ui.startMenuUI = menu;
  // The menu is a group at the canvas's corner, so screen points are used here without taking off
  // a centre: (0.5, 0.885) on a 1080 × 1920 layout is simply (540, 1699.2).
  make.text(menu, "Title", "SKYRAID", make.at(0.5f, 0.885f), make.across(160.0f), MenuStyle::kTitleFont * 1.4f);
  managers.ui.moneyText =
      make.text(menu, "Money", "$0", MenuStyle::moneyPosition(), MenuStyle::kMoneySize, MenuStyle::kLineFont);
  managers.ui.savingOffText = notice(make, menu, "SaveNotice", TextId::SavingOff, make.at(0.5f, 0.81f));
#ifndef __EMSCRIPTEN__
  // A page is left by the browser's own means: there, quitting would only stop the game in it.
  constexpr glm::vec2 kCornerButton{240.0f, 100.0f};
  WidgetFactory::onClick<SceneController>(
      make.button(menu, "QuitButton", TextId::Quit, MenuStyle::besideMoney(kCornerButton), kCornerButton),
      managers.scenes, [](SceneController& s) { s.QuitGame(); });
#endif

  StageCarousel::build(make, menu, managers.ui);
  ShopManager& shop = ShopPanel::build(make, canvas, persistent, menu);
  WidgetFactory::onClick<ShopManager>(
      make.button(menu, "ShopButton", TextId::Shop, MenuStyle::inColumn(0.27f, kMenuRowY), MenuStyle::kSmallButton),
      shop, [](ShopManager& s) { s.StartShop(); });
  RedeemCode& redeem = RedeemPanel::build(make, canvas);
  WidgetFactory::onClick<RedeemCode>(
      make.button(menu, "RedeemButton", TextId::Redeem, MenuStyle::inColumn(0.73f, kMenuRowY), MenuStyle::kSmallButton),
      redeem, [](RedeemCode& r) { r.EnableRedeemCodePanel(); });
  AdOffer::addTo(make, menu);
  return shop;
}

void StartScene::inGamePanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  SceneObject& panel = make.group(canvas, "InGame", false);
  managers.ui.inGameUI = panel;
  // The component sits on the group, which is made active, and the card is a hidden child, so the
  // card can be shown and hidden without switching the component's own object.
  FirstRunHint& hint = make.group(panel, "Hint").addComponent<FirstRunHint>();
  SceneObject& card = make.panel(hint.sceneObject(), "Card", make.at(0.5f, 0.78f), kHintCard, MenuStyle::kDim, false);
  card.getComponent<Image>()->setRaycastTarget(false);  // touches go through to the joystick
  // Leaves 30 pixels free at each side of the card and 10 above and below: 840 × 220 within 900 ×
  // 240.
  make.text(card, "Text", TextId::FirstRunTip, {0.0f, 0.0f}, kHintCard - glm::vec2(60.0f, 20.0f), kHintFont);
  hint.card = card;
  const glm::vec2 size{140.0f, 140.0f};
  // Half the button, 70, plus the margin in from the top right corner puts the button's edges
  // kMargin from the screen's. PauseDetermine is also what the Resume button calls, so it has to
  // work in both directions.
  WidgetFactory::onClick<SceneController>(
      make.button(panel, "PauseButton", "II", make.at({1.0f, 1.0f}, -size * 0.5f - glm::vec2(MenuStyle::kMargin)),
                  size),
      managers.scenes, [](SceneController& s) { s.PauseDetermine(); });
}

void StartScene::pauseMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  const Anchored centre = make.at(0.5f, 0.5f);
  SceneObject& menu = make.panel(canvas, "PauseMenu", centre, make.whole(), MenuStyle::kDim, false);
  managers.ui.pauseMenu = menu;
  make.text(menu, "Title", TextId::Paused, make.at(0.5f, 0.68f) - centre, MenuStyle::kTitleLine, MenuStyle::kTitleFont);
  // Resume, Restart and Menu stand a tenth of the screen's height apart, 192 pixels on a 1920 high
  // layout, and draw further apart on a taller one.
  Button& resume =
      make.button(menu, "ResumeButton", TextId::Resume, make.at(0.5f, 0.55f) - centre, MenuStyle::kBigButton);
  menu.addComponent<ModalPanel>().closeButton = resume;  // backing out of the pause menu resumes
  WidgetFactory::onClick<SceneController>(resume, managers.scenes, [](SceneController& s) { s.PauseDetermine(); });
  restartAndMenuButtons(make, menu, managers.scenes, {0.5f, 0.45f}, {0.5f, 0.35f});
}

void StartScene::endPanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  const Anchored centre = make.at(0.5f, 0.5f);
  SceneObject& panel = make.panel(canvas, "LevelEnd", centre, make.whole(), MenuStyle::kDim, false);
  managers.ui.victoryUI = panel;
  managers.ui.levelEndText = make.text(panel, "Heading", TextId::Victory, make.at(0.5f, 0.78f) - centre,
                                       MenuStyle::kTitleLine, MenuStyle::kTitleFont);
  managers.ui.runNotSavedText = notice(make, panel, "SaveNotice", TextId::RunNotSaved, make.at(0.5f, 0.72f) - centre);

  // On a 1920 high layout the full-size board spans 824.8 to 1344.8, between the centre of the
  // Restart button at 691.2 and that of the save warning at 1382.4. The board's height is fixed
  // while the others move with the screen, so check for overlap when changing these fractions.
  SceneObject& board =
      make.panel(panel, "ScoreBoard", make.at(0.5f, 0.565f) - centre, {800.0f, 520.0f}, MenuStyle::kCard);
  // The board is laid out at 800 × 520 but starts scaled to 160 × 104; its children shrink with
  // it, so their positions below are given for the full size.
  board.transform().setLocalScale(kBoardStartScale);
  ScoreBoard& scoreBoard = board.addComponent<ScoreBoard>();
  scoreBoard.tweenTime = kCounterSeconds;
  scoreBoard.scoreBoardTime = kBoardGrowSeconds;
  // The kill line names itself; the two counters below it each get a caption above the number.
  const glm::vec2 row{700.0f, 90.0f};
  const glm::vec2 caption{700.0f, 60.0f};
  scoreBoard._killCountText = make.text(board, "Kills", "", {0.0f, 180.0f}, row, MenuStyle::kLineFont);
  scoreBoard._killCountText->follow(TextTable::formatted(TextId::Killed, 0));
  make.text(board, "ScoreCaption", TextId::ScoreCaption, {0.0f, 85.0f}, caption, kCaptionFont)
      .setColour(kCaptionColour);
  // Each counter sits 60 below its caption: 25 under 85 here, and -150 under -90 for the money.
  scoreBoard._scoreText = make.text(board, "Score", "0", {0.0f, 25.0f}, row, kCounterFont);
  make.text(board, "MoneyCaption", TextId::MoneyEarned, {0.0f, -90.0f}, caption, kCaptionFont)
      .setColour(kCaptionColour);
  scoreBoard._moneyText = make.text(board, "Money", "0", {0.0f, -150.0f}, row, kCounterFont);

  restartAndMenuButtons(make, panel, managers.scenes, {0.5f, 0.36f}, {0.5f, 0.27f});
#ifndef __EMSCRIPTEN__
  // The page records no replay yet: there is no run for the button to play back.
  make.button(panel, "WatchReplayButton", TextId::WatchReplay, make.at(0.5f, 0.18f) - centre, MenuStyle::kBigButton)
      .onClick.addListener([] { ReplayWatchRequest::ask(); });
#endif
}

void StartScene::creditsMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  SceneObject& menu = menuCard(make, canvas, "Credits", TextId::Credits, managers.ui, &UIManager::CreditMenuRefresh);
  managers.ui.creditMenu = menu;
  make.text(menu, "Team", TextId::CreditsTeam, {0.0f, 150.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
  // Reloads the start scene around the managers as they are. Only here, in the menu: elsewhere
  // the state and panels of the run would stay up over the start scene.
  make.button(menu, "HomeButton", TextId::Home, {0.0f, -240.0f}, MenuStyle::kSmallButton)
      .sceneObject()
      .addComponent<SwitchToStartScene>();
}

// The titles come from the text table, while the three result lines start empty and are handed to
// the UI manager. Below each title the lines step down by 90: 230 to 140, then 10 to -80 and -170,
// all between the card's own title at 380 and its Close button at -380.
void StartScene::achievementsMenu(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  SceneObject& menu =
      menuCard(make, canvas, "Achievements", TextId::Achievements, managers.ui, &UIManager::AchievementMenuRefresh);
  managers.ui.achievementMenu = menu;
  make.text(menu, "EndlessTitle", TextId::EndlessModeTitle, {0.0f, 230.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
  managers.ui.achievementEndlesssModeScoreText =
      make.text(menu, "EndlessBest", "", {0.0f, 140.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
  make.text(menu, "ChallengeTitle", TextId::ChallengeStageTitle, {0.0f, 10.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
  managers.ui.achievementChallengeModeClearText =
      make.text(menu, "ChallengeCleared", "", {0.0f, -80.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
  managers.ui.achievementChallengeModeScoreText =
      make.text(menu, "ChallengeBest", "", {0.0f, -170.0f}, MenuStyle::kLine, MenuStyle::kLineFont);
}

// The panel gets no canvas of its own, so what puts it over its neighbours is that build() makes
// it after them.
void StartScene::loadingPanel(WidgetFactory& make, SceneObject& canvas, const Managers& managers) {
  const Anchored centre = make.at(0.5f, 0.5f);
  // On top of every panel.
  SceneObject& panel = make.panel(canvas, "Loading", centre, make.whole(), kLoadingBack, false);
  managers.ui.loadingUI = panel;
  make.text(panel, "Title", TextId::Loading, make.at(0.5f, 0.6f) - centre, MenuStyle::kTitleLine,
            MenuStyle::kTitleFont);
  managers.ui.loadingReminderText =
      make.text(panel, "Reminder", "", make.at(0.5f, 0.5f) - centre, kTipLine, MenuStyle::kLineFont);
  // The size is a function of the screen, so the bar keeps three quarters of its width, 810 of
  // 1080, at a fixed height of 40.
  managers.ui.progressBar = make.bar(panel, "ProgressBar", make.at(0.5f, 0.4f) - centre, [](glm::vec2 screen) {
    return glm::vec2{screen.x * 0.75f, 40.0f};
  });
}

void StartScene::menuBar(WidgetFactory& make, SceneObject& persistent, const Managers& managers, OptionsMenu& options) {
  Canvas& bar = make.canvas(&persistent, "MenuBar", MenuStyle::kMenuBarLayer);
  managers.ui.barCanvas = bar;
  SceneObject& object = bar.sceneObject();
  // Placed by its middle, half its height up, so that its lower edge lies on the bottom of the
  // layout.
  make.panel(object, "Background", make.at({0.5f, 0.0f}, {0.0f, MenuStyle::kMenuBarHeight * 0.5f}),
             make.across(MenuStyle::kMenuBarHeight), MenuStyle::kCard);
  // Three buttons across the bar, centred on a phone's width also when the screen is wider.
  const float step = kBarButton.x + MenuStyle::kMargin * 0.5f;
  // Slots -1, 0 and 1 count steps from the middle: on a 1080 wide layout slot 1 lies at 540 + 330
  // plus half of kMargin. The three buttons take 990 plus kMargin across, so at that width kMargin
  // must stay below 90 for them to fit with room at the sides.
  const auto at = [&](float slot) { return make.at({0.5f, 0.0f}, {slot * step, MenuStyle::kMenuBarHeight * 0.5f}); };
  WidgetFactory::onClick<UIManager>(
      make.button(object, "CreditsButton", TextId::Credits, at(-1.0f), kBarButton, kBarLabelShare), managers.ui,
      [](UIManager& ui) { ui.CreditMenuRefresh(); });
  WidgetFactory::onClick<OptionsMenu>(
      make.button(object, "OptionsButton", TextId::Options, at(0.0f), kBarButton, kBarLabelShare), options,
      [](OptionsMenu& o) { o.OptionsMenuRefresh(); });
  WidgetFactory::onClick<UIManager>(
      make.button(object, "AchievementsButton", TextId::Achievements, at(1.0f), kBarButton, kBarLabelShare),
      managers.ui, [](UIManager& ui) { ui.AchievementMenuRefresh(); });
}

void StartScene::transition(WidgetFactory& make, SceneObject& persistent, const Managers& managers) {
  SceneObject& layer = make.canvas(&persistent, "Transition", MenuStyle::kTransitionLayer).sceneObject();
  ScreenTransition& effect = layer.addComponent<ScreenTransition>();
  layer.addComponent<SceneTransition>();
  // Registered under the scene controller's own number, so that both sides mean the same effect;
  // the controller is given the effect once this is in place.
  effect.addTransition(SceneController::kTransitionNumber,
                       make.panel(layer, "Fade", make.at(0.5f, 0.5f), make.whole(), kTransitionColour),
                       kTransitionTiming);
  managers.scenes.transition = effect;
}
