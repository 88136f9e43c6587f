#pragma once

class SceneObject;
class UIManager;
class WidgetFactory;

// The start menu's stage selection "LevelSelect": the carousel of entries (the endless mode,
// the campaign's stages, then the gauntlet, whose card "Carousel/Entry6/Best" shows its best),
// its arrows "LeftArrow" and "RightArrow", the entry's labels "StageNumber" and "StageName",
// and "StartButton", which starts the entry shown.
class StageCarousel {
 public:
  static void build(WidgetFactory& make, SceneObject& menu, UIManager& ui);
};
