#pragma once

// How fast an endless run gets harder: every timeInterval seconds each range grows by its share.
struct EndlessModeGrowCurve {
  float timeInterval = 0.0f;
  float hpGrowPrecentage = 0.0f;
  float scoreGrowPrecentage = 0.0f;
  float collideDamageGrowPrecentage = 0.0f;
};
