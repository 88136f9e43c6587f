#pragma once

// Every text the game shows, by what it says; TextTable gives it in each language. A text
// with "{}" is a format: the numbers or words it is given fill those places, in order.
enum class TextId {
  // Start menu
  Quit,
  Shop,
  Redeem,
  WatchAd,
  SavingOff,
  StartStage,
  EndlessMode,
  StageOf,  // stage, stages
  EndlessSkies,
  EndlessSkiesTagline,
  Challenge,
  ChallengeTagline,
  Gauntlet,
  GauntletTagline,
  // The campaign's stage files name themselves with these
  Coast,
  CoastObjective,
  Desert,
  DesertObjective,
  NightCity,
  NightCityObjective,
  MountainPass,
  MountainPassObjective,
  GauntletBest,  // score, round
  NoGauntletBest,
  StageBest,  // score
  StageWon,   // score
  StageLocked,
  // Menu bar and its cards
  Credits,
  CreditsTeam,
  Home,
  Options,
  Achievements,
  Close,
  EndlessModeTitle,
  ChallengeStageTitle,
  HighestScore,  // score
  MissionCompleted,
  MissionUncompleted,
  // Options
  Music,
  Effects,
  FullscreenIs,  // On or Off
  VibrationIs,   // On or Off
  LanguageIs,    // the language's own name
  On,
  Off,
  ResetProgress,
  ResetAllProgressQuestion,
  ResetNote,
  ResetFailed,
  Reset,
  KeepMyProgress,
  // Redeem
  RedeemCodeTitle,
  RedeemHint,
  RedeemInvalid,
  RedeemDone,
  // Shop
  Back,
  Upgrade,
  Damage,
  Health,
  Speed,
  Equip,
  Equipped,
  BuyFor,  // price
  // A level
  Loading,
  TipSkills,
  TipBoss,
  TipShop,
  TipSteering,
  TipPause,
  FirstRunTip,
  SkillShield,
  SkillSpeed,
  SkillWave,
  Paused,
  Resume,
  Restart,
  Menu,
  BossName,
  BossWarning,
  Round,                // round
  RoundReached,         // round, the best so far
  RoundReachedNewBest,  // round, score
  Demo,
  // End of a run
  Victory,
  Defeat,
  RunNotSaved,
  Killed,  // kills
  ScoreCaption,
  MoneyEarned,
  WatchReplay,
  // The ad screen
  Advertisement,
  LearnMore,
  AdEndsIn,  // seconds
  AdThanks,
  // A stage file that does not load
  StageNotTaken,
  // A replay's window
  ReplayTitle,       // mode
  ReplayTitleFiled,  // mode, date
  ReplaySeed,        // seed
  ReplayVictory,     // score
  ReplayDefeat,      // score
  ReplayLeft,        // score
  ReplayAt,          // time played
  ReplayEnd,
  ReplayBack,
  ReplayForward,
  ReplayPlay,
  ReplayPause,
  ReplaySeeking,  // the last: keep kTextIdCount after it
};

inline constexpr int kTextIdCount = static_cast<int>(TextId::ReplaySeeking) + 1;
