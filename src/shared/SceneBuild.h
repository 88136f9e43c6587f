#pragma once

// The game's scenes in build order. Scene changes, the music, the stage carousel and the
// settling of a run go by these numbers, and the build list puts the scenes at them.
namespace SceneBuild {
inline constexpr int kStartScene = 0;
inline constexpr int kEndlessMode = 1;
inline constexpr int kChallengeStage = 2;
inline constexpr int kGauntlet = 3;  // its runs change no best score of the save record

// The one widget that goes back to the menu loads the start scene by this name.
inline constexpr const char* kStartSceneName = "StartScene";
}  // namespace SceneBuild
