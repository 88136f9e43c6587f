#pragma once

class SceneObject;
class ShopManager;
class WidgetFactory;

// The plane shop "Shop" on the interface canvas, hidden until the start menu's "ShopButton"
// opens it: the plane's name, the carousel arrows "LeftButton" and "RightButton", one row per
// stat ("Damage", "Health", "Speed") with its value, bars and upgrade button "Upgrade", the
// buy/equip button "EquipButton", the money and "BackButton"; an offer the money cannot pay is
// dimmed, its price in the warning colour (see ShopOffers). The shop manager goes on the
// persistent object, so that it outlives the start scene's stage like the panel it drives.
class ShopPanel {
 public:
  static ShopManager& build(WidgetFactory& make, SceneObject& canvas, SceneObject& persistent, SceneObject& startMenu);
};
