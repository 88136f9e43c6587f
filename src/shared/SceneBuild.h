#pragma once

// The game's scenes in build order. Scene changes, the music, the stage carousel and the
// settling of a run go by these numbers, and the build list puts the scenes at them.
namespace SceneBuild {
inline constexpr int kStartScene = 0;
inline constexpr int kEndlessMode = 1;
inline constexpr int kChallengeStage = 2;  // the campaign's first stage; the others follow it
inline constexpr int kCampaignStages = 5;
inline constexpr int kGauntlet = kChallengeStage + kCampaignStages;  // its runs change no best score of the save record

// The campaign's stage scenes, the challenge stage among them.
constexpr bool isCampaignStage(int buildIndex) { return buildIndex >= kChallengeStage && buildIndex < kGauntlet; }

// The one widget that goes back to the menu loads the start scene by this name.
inline constexpr const char* kStartSceneName = "StartScene";
}  // namespace SceneBuild
