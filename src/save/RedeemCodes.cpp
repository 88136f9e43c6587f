/*
 * Default construction fills the list with two codes.
 */
#include "save/RedeemCodes.h"

RedeemCodes::RedeemCodes() : redeemCode{"moonlitHarborFog", "cloudNineWing"} {}
