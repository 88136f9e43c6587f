/*
 * The member's constructor fills codes first, so the body empties them.
 */
#include "save/PlayerSaveData.h"

PlayerSaveData::PlayerSaveData() { codes.redeemCode.clear(); }
