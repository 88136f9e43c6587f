#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "replay/Replay.h"
#include "replay/ReplayFrameEncoder.h"

class World;

// Records every run a player enters into the data folder's replays/ (see ReplayLibrary).
//
// A run begins when a play scene is asked for while the game manager credits runs (replays and
// the attract mode are not recorded): at the next frame the recorder notes the clock, the
// screen, the joystick and the save record, and after that frame the seed the game gave both
// random streams afresh as the frame began (a run draws the same whether recorded or not).
// From then on each frame's time and the input fed before it are kept, encoded as they come (a
// frame is held back until the next one, as a frame that leaves the run is dropped). The run is filed when
// the next scene is asked for (without the frame that asked, if a frame did), or at finish().
// The front end runs its frames through runFrame; the recorder sees the input itself.
class ReplayRecorder : public InputObserver {
 public:
  explicit ReplayRecorder(World& world);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The world's next frame, recorded when a run is.
  void runFrame(float seconds);
  // Files the run being recorded, if any: the path of its file, or empty (nothing recorded,
  // or it could not be written, which is a log line).
  std::string finish();
  bool recording() const { return replay_.has_value(); }
  // The file of the run filed last, until another scene is asked for; empty when there is none.
  const std::string& lastFiled() const { return lastFiled_; }

  void fed(const InputEvent& event) override;

 private:
  void loadRequested(int buildIndex);
  void begin(int buildIndex);
  void noteBetweenFrames(ReplayFrame& frame) const;
  static GameState gameState();
  static void noteOutcome(Replay& run);

  // What the game looked like as the last frame ended.
  struct AfterFrame {
    glm::vec2 stickAxes{0.0f};
    GameState state = GameState::MainMenu;
  };

  World& world_;
  std::shared_ptr<ReplayRecorder*> self_;  // the scene manager's listener reaches us through it
  std::optional<Replay> replay_;           // the run's header
  ReplayFrameEncoder frames_;
  std::optional<ReplayFrame> last_;  // the newest frame, not yet encoded
  std::vector<InputEvent> pending_;  // fed since the last frame began: the next frame's input
  int entering_ = -1;                // a run asked for, beginning with the next frame
  std::string lastFiled_;
  bool inFrame_ = false;
  AfterFrame afterFrame_;
};
