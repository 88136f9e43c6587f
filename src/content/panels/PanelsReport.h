#pragma once

class StateReport;

// Report section "panels": what the player reads on screen at the end of a run — the panels
// shown, the end panel's heading, score board and save notice, the loading reminder and bar,
// the start menu's money and notice, the stage carousel's label, the plane's health bar and
// its skill buttons.
// For tests and bots that play through the widgets.
class PanelsReport {
 public:
  static void addTo(StateReport& report);
};
