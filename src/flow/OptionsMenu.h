#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "save/PlayerSaveData.h"

class Slider;
class Text;

// The options screen of the menu bar. Music and effects volume, fullscreen, vibration and the
// language go
// straight into the device's preferences, so that the change is heard or seen at once; they
// are kept (the front end's settings file) when a slider is let go, a switch is flipped and the
// screen closes. Resetting the progress asks first; once confirmed it moves the bests kept
// beside the save (bestFiles) aside as NAME.before-reset, copies the save file beside itself as
// playersavedata.txt.before-reset (each earlier reset's copy kept: the next takes
// NAME.before-reset.1, .2 ...), writes the initial progress through the game manager's atomic
// save and reloads the start scene, whose fresh managers read it back. If any step fails,
// nothing is reset (the bests moved aside come back) and the screen says so.
class OptionsMenu : public Behaviour {
 public:
  static constexpr const char* kBeforeResetSuffix = ".before-reset";

  Handle<SceneObject> optionsPanel;
  Handle<Slider> musicSlider;
  Handle<Slider> effectsSlider;
  Handle<Text> fullscreenText;
  Handle<Text> vibrationText;
  Handle<Text> languageText;
  Handle<SceneObject> resetConfirmation;
  Handle<Text> resetFailedText;
  // What a new player starts with; authored.
  PlayerSaveData initialProgress;
  // Files of the data folder (paths relative to it) that hold bests outside the save record,
  // which a new start must not inherit; authored.
  std::vector<std::string> bestFiles;

  // Opens the screen with the current values, or closes it.
  void OptionsMenuRefresh();
  void ToggleFullscreen();
  void ToggleVibration();
  // English, then Simplified Chinese, then English again; every text follows at once.
  void NextLanguage();
  void AskResetProgress();
  void CancelResetProgress();
  void ResetProgress();

 protected:
  void start() override;

 private:
  void showValues();
  void keepPreferences();
};
