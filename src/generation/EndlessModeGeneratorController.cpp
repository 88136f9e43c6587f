#include "generation/EndlessModeGeneratorController.h"

Handle<EndlessModeGeneratorController> EndlessModeGeneratorController::instance;

// A later generator replaces an earlier one: there is one per endless scene.
void EndlessModeGeneratorController::awake() { instance = this; }
