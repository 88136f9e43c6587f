/*
 * Starts the load of nextSceneIndex as a routine of the controller, not of this behaviour.
 */
#include "flow/SceneTransition.h"

#include "flow/SceneController.h"

void SceneTransition::SceneTransitionAnimEvenet() {
  SceneController& controller = SceneController::_instance.required("the scene controller");
  controller.startRoutine(controller.LoadAsynchronously(controller.nextSceneIndex));
}
