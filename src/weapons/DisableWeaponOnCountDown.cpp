/*
 * Waits in a routine, then clears the flag that the weapon's firing loop tests before each volley.
 */
#include "weapons/DisableWeaponOnCountDown.h"

#include "weapons/Weapon.h"

void DisableWeaponOnCountDown::AppearToPlayer() { startRoutine(DisableWeaponOnCount(kSecondsInPlay)); }

Routine DisableWeaponOnCountDown::DisableWeaponOnCount(float time) {
  co_await WaitForSeconds{time};
  if (Weapon* weapon = sceneObject().getComponentInChildren<Weapon>()) weapon->shooting = false;
}
