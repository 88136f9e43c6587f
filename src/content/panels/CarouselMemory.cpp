/*
 * Keeps one number in a component on an object that outlives scene loads.
 */
#include "content/panels/CarouselMemory.h"

#include "platform/core/World.h"

void CarouselMemory::remember(World& world, std::int32_t entry) {
  CarouselMemory* memory = world.findObjectOfType<CarouselMemory>();
  if (!memory) {
    // Created when no memory is found; later calls find the same carrier and overwrite its entry.
    SceneObject& carrier = world.createObject("CarouselMemory");
    world.keepAcrossLoads(carrier);
    memory = &carrier.addComponent<CarouselMemory>();
  }
  memory->entry_ = entry;
}

std::int32_t CarouselMemory::recall(const World& world, std::int32_t otherwise) {
  const CarouselMemory* memory = world.findObjectOfType<CarouselMemory>();
  return memory ? memory->entry_ : otherwise;
}
