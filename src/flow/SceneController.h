#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class ScreenTransition;

// Moves between the start menu and the play scenes through the loading panel, and toggles
// pause and quits. Lives on the start scene's persistent object with the other managers.
class SceneController : public Behaviour {
 public:
  // The transition the game plays on every scene change.
  static constexpr int kTransitionNumber = 6;
  // How often the loading routine looks at the load, in seconds of game time.
  static constexpr float kLoadPollSeconds = 0.1f;

  static Handle<SceneController> _instance;

  Handle<SceneObject> dontDestroyObj;  // the persistent object; destroyed on the way back to the menu
  Handle<ScreenTransition> transition;
  std::int32_t nextSceneIndex = 0;

  void SceneChange(int index);
  void PauseDetermine();
  void RestartLevel();
  void QuitGame();
  // The loading routine: Loading state and panel at once, then InGame or MainMenu when the
  // scene is in. A build index with no scene is refused before anything changes.
  Routine LoadAsynchronously(int index);

  // The loading bar for a load's progress: loads stop at 0.9 until activation, so 0.9 is full.
  static float ProgressBarValue(float progress);

 protected:
  void awake() override;

 private:
  // False, with a log line, when the build list has no scene at `index`.
  bool sceneExists(int index) const;
};
