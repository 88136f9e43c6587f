/*
 * Passes the options widgets' changes to the preferences and carries out the progress reset. Each
 * change copies the current values, alters one field and sets the whole, so the other settings
 * survive. showValues then reads the preferences back, so the labels show what was really taken.
 * The reset touches several files and the record in memory, and keeps enough to undo its steps if
 * a later one throws.
 */
#include "flow/OptionsMenu.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "save/DataFile.h"

namespace {
// "Fullscreen: On" and the like, in the language shown.
std::function<std::string()> switchLine(TextId line, bool on) {
  // The On or Off word is looked up at each call, not captured, so it changes language along with
  // the line around it.
  return [line, on] { return TextTable::format(line, TextTable::get(on ? TextId::On : TextId::Off)); };
}
}  // namespace

void OptionsMenu::start() {
  // The member pointer lets both sliders share this wiring. Dragging only sets the value; storing
  // waits for the release, so a drag does not store at every step.
  const auto follow = [this](Handle<Slider>& slider, float Preferences::Values::*volume) {
    if (Slider* s = slider.get()) {
      s->onValueChanged.addListener(*this, [this, volume](float value) {
        Preferences::Values chosen = world().preferences().values();
        chosen.*volume = value;
        world().preferences().set(chosen);
      });
      s->onRelease.addListener(*this, [this] { keepPreferences(); });
    }
  };
  follow(musicSlider, &Preferences::Values::musicVolume);
  follow(effectsSlider, &Preferences::Values::effectsVolume);
  // A window or page may leave fullscreen by its own means, or refuse it, with the screen up.
  world().preferences().onChange([label = fullscreenText](const Preferences::Values& values) {
    // Uses a copied handle rather than the menu itself, so a text that is gone is simply skipped.
    if (Text* t = label.get()) t->follow(switchLine(TextId::FullscreenIs, values.fullscreen));
  });
}

void OptionsMenu::OptionsMenuRefresh() {
  SceneObject* panel = optionsPanel.get();
  if (!panel) return;
  if (panel->activeSelf()) {
    keepPreferences();
    panel->setActive(false);
    return;
  }
  // A question left open when the screen was last closed must not greet the player on reopening.
  if (SceneObject* confirmation = resetConfirmation.get()) confirmation->setActive(false);
  showValues();
  panel->setActive(true);
}

void OptionsMenu::ToggleFullscreen() {
  Preferences::Values chosen = world().preferences().values();
  chosen.fullscreen = !chosen.fullscreen;
  world().preferences().set(chosen);
  keepPreferences();
  showValues();  // a window that cannot switch takes the change back
}

void OptionsMenu::ToggleVibration() {
  Preferences::Values chosen = world().preferences().values();
  chosen.vibration = !chosen.vibration;
  world().preferences().set(chosen);
  keepPreferences();
  showValues();
}

void OptionsMenu::NextLanguage() {
  Preferences::Values chosen = world().preferences().values();
  chosen.language = chosen.language == Language::English ? Language::SimplifiedChinese : Language::English;
  world().preferences().set(chosen);
  keepPreferences();
  showValues();
}

void OptionsMenu::AskResetProgress() {
  // Clears the message of an earlier failed attempt before asking again.
  if (Text* failed = resetFailedText.get()) failed->sceneObject().setActive(false);
  if (SceneObject* confirmation = resetConfirmation.get()) confirmation->setActive(true);
}

void OptionsMenu::CancelResetProgress() {
  if (SceneObject* confirmation = resetConfirmation.get()) confirmation->setActive(false);
}

void OptionsMenu::ResetProgress() {
  GameManager& game = GameManager::_instance.required("the game manager");
  const std::string path = game.SaveFilePath();
  // A full copy, needed because the record is replaced before the save that may fail.
  const PlayerSaveData previous = game.playerSaveData;
  std::vector<std::pair<std::string, std::string>> movedAside;  // from, to
  std::string keptAs;
  try {
    for (const std::string& name : bestFiles) {
      const std::string best = (std::filesystem::path(world().dataFolder().path()) / name).string();
      // This overload throws when the file cannot be looked at, which abandons the reset instead
      // of leaving an old best in place.
      if (!std::filesystem::exists(best)) continue;
      // The entry is added only after keepAside returns, so the list holds just the moves that
      // must be undone.
      movedAside.emplace_back(best, DataFile::keepAside(best, kBeforeResetSuffix));
    }
    // Copied, not moved: the save file stays in place until SaveData replaces it, so a failure
    // before then needs no repair here.
    if (std::filesystem::exists(path)) keptAs = DataFile::writeNew(path + kBeforeResetSuffix, DataFile::read(path));
    // SaveData writes whatever the game manager holds, so the initial record goes in first. With
    // saving off it throws, and the handler restores everything.
    game.playerSaveData = initialProgress;
    game.SaveData();
  } catch (const std::exception& e) {
    game.playerSaveData = previous;
    for (const auto& [best, aside] : movedAside) {
      std::error_code error;  // moved there a moment ago: it goes back the same way
      // The error code form does not throw, so one best that cannot go back does not keep the rest
      // from being tried.
      std::filesystem::rename(aside, best, error);
      if (error) Log::error(fmt::format("{} could not be put back: {}", best, error.message()));
    }
    Log::error(fmt::format("Progress not reset: {}", e.what()));
    if (Text* failed = resetFailedText.get()) failed->sceneObject().setActive(true);
    return;
  }
  Log::info(keptAs.empty() ? std::string("Progress reset")
                           : fmt::format("Progress reset; the previous save is kept as {}", keptAs));
  SceneController::_instance.required("the scene controller").SceneChange(0);
}

void OptionsMenu::showValues() {
  const Preferences::Values& chosen = world().preferences().values();
  // Every widget is optional; an unset one is skipped.
  if (Slider* s = musicSlider.get()) s->setValue(chosen.musicVolume);
  if (Slider* s = effectsSlider.get()) s->setValue(chosen.effectsVolume);
  if (Text* t = fullscreenText.get()) t->follow(switchLine(TextId::FullscreenIs, chosen.fullscreen));
  if (Text* t = vibrationText.get()) t->follow(switchLine(TextId::VibrationIs, chosen.vibration));
  if (Text* t = languageText.get()) {
    t->follow(
        [language = chosen.language] { return TextTable::format(TextId::LanguageIs, TextTable::nameOf(language)); });
  }
}

void OptionsMenu::keepPreferences() { world().preferences().store(); }
