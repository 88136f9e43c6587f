/*
 * Hooks the click of the button on the same object to a load of the start scene by name.
 */
#include "flow/SwitchToStartScene.h"

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "shared/SceneBuild.h"

void SwitchToStartScene::awake() {
  Button* button = getComponent<Button>();
  // Without a button no listener is added, so the component logs this once and LoadStartScene has
  // to be called directly.
  if (!button) {
    Log::error(fmt::format("{}: a switch to the start scene needs a button on its object", sceneObject().path()));
    return;
  }
  button->onClick.addListener(*this, [this] { LoadStartScene(); });
}

void SwitchToStartScene::LoadStartScene() {
  if (!world().scenes().loadScene(SceneBuild::kStartSceneName)) {
    Log::error(fmt::format("no scene named \"{}\" to go back to", SceneBuild::kStartSceneName));
  }
}
