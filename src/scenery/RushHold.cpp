/*
 * Polls the weapon on update; while it is missing or disabled the hold stays, and vanished
 * behaviours are skipped.
 */
#include "scenery/RushHold.h"

#include "weapons/Weapon.h"

void RushHold::update() {
  if (!weapon || !weapon->enabled()) return;
  for (const Handle<Behaviour>& behaviour : held) {
    if (Behaviour* target = behaviour.get()) target->setEnabled(true);
  }
  setEnabled(false);
}
