#pragma once

class StateReport;

// Report section "panels": what the player reads on screen at the end of a run — the panels
// shown, the end panel's heading and score board, the loading reminder and bar, the start
// menu's money, the stage carousel's label, the plane's health bar and its skill buttons.
// For tests and bots that play through the widgets.
class PanelsReport {
 public:
  static void addTo(StateReport& report);
};
