#include "flow/DontDestroy.h"

#include "platform/core/World.h"
#include "platform/services/Log.h"

void DontDestroy::awake() {
  if (world().findAllWithTag(kTag).size() > 1) {
    world().destroy(sceneObject());
    Log::info("Object duplicated");
  }
  world().keepAcrossLoads(sceneObject());  // also for the duplicate, until its destruction at the end of the frame
}
