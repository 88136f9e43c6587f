/*
 * Holds each text of the game in English and Chinese and looks it up in two ways. By id it is a
 * plain array index, which works because the table is checked at compile time to stand in the
 * order of TextId. By its English wording it is a search through the same table, which then goes
 * on by id. The header's get, format and translate ask language() for the current world's choice
 * and call the variants that take a language, so those variants need no world.
 */
#include "platform/services/TextTable.h"

#include <array>
#include <cstddef>

#include "platform/core/World.h"

namespace {
// One row of the table. Both languages need the same {} places in the same order, because formatIn
// passes the same arguments whichever is chosen: round 3 and score 900 give "Round 3 reached -
// 900" and "到达第 3 轮 - 900". The format is read at run time, so a row with too many {} still
// compiles and makes fmt throw when it is formatted.
struct Entry {
  TextId id;
  // Also the key that translateIn compares with: after a rewording here, a data file that keeps
  // the old wording is no longer translated.
  std::string_view english;
  std::string_view chinese;  // Simplified
};

// In the order of TextId, which the check below holds to. The Chinese is kept about as wide as
// the English on screen: a Chinese character is about two Latin letters wide.
constexpr std::array kEntries{
    Entry{TextId::Quit, "Quit", "退出"},
    Entry{TextId::Shop, "Shop", "商店"},
    Entry{TextId::Redeem, "Redeem", "兑换"},
    Entry{TextId::WatchAd, "Watch ad", "看广告"},
    Entry{TextId::SavingOff, "Progress will not be saved this session", "本次游戏的进度不会保存"},
    Entry{TextId::StartStage, "Start", "开始"},
    Entry{TextId::EndlessMode, "Endless Mode", "无尽模式"},
    Entry{TextId::StageOf, "Stage {}/{}", "第 {}/{} 关"},
    Entry{TextId::EndlessSkies, "Endless skies", "无尽天空"},
    Entry{TextId::EndlessSkiesTagline, "Wave after wave:\nhow long can you last?", "敌人一波接一波：\n你能坚持多久？"},
    Entry{TextId::Challenge, "Challenge", "挑战"},
    Entry{TextId::ChallengeTagline, "Break through the fleet,\nthen beat the boss", "突破敌军舰队，\n再击败首领"},
    Entry{TextId::Gauntlet, "Gauntlet", "连战"},
    Entry{TextId::GauntletTagline, "Round after round,\neach one harder", "一轮接一轮，\n一轮比一轮难"},
    Entry{TextId::Coast, "Coast", "海岸"},
    Entry{TextId::CoastObjective, "Hold the harbours,\nthen sink the rig", "守住港口，\n再击沉钻井平台"},
    Entry{TextId::Desert, "Desert", "沙漠"},
    Entry{TextId::DesertObjective, "Follow the canyon road,\nthen break the sand rig",
          "沿着峡谷公路前进，\n再摧毁沙漠平台"},
    Entry{TextId::NightCity, "Night City", "夜之城"},
    Entry{TextId::NightCityObjective, "Fly the lit streets,\nthen put out the rig", "飞越灯火街道，\n再熄灭敌方平台"},
    Entry{TextId::MountainPass, "Mountain Pass", "山口"},
    Entry{TextId::MountainPassObjective, "Cross above the clouds,\nthen bring down the rig",
          "飞越云上的山口，\n再击落敌方平台"},
    Entry{TextId::GauntletBest, "Best {} in round {}", "最佳 {}（第 {} 轮）"},
    Entry{TextId::NoGauntletBest, "No best run yet", "还没有最佳记录"},
    Entry{TextId::StageBest, "Best {}", "最佳 {}"},
    Entry{TextId::StageWon, "Won, best {}", "已通关，最佳 {}"},
    Entry{TextId::StageLocked, "Locked: win the stage before", "未解锁：先通过上一关"},
    Entry{TextId::Credits, "Credits", "制作人员"},
    Entry{TextId::CreditsTeam, "skyraid team", "skyraid 团队"},
    Entry{TextId::Home, "Home", "首页"},
    Entry{TextId::Options, "Options", "选项"},
    Entry{TextId::Achievements, "Achievements", "成就"},
    Entry{TextId::Close, "Close", "关闭"},
    Entry{TextId::EndlessModeTitle, "Endless mode", "无尽模式"},
    Entry{TextId::ChallengeStageTitle, "Challenge stage", "挑战关卡"},
    Entry{TextId::HighestScore, "Highest score: {}", "最高分：{}"},
    Entry{TextId::MissionCompleted, "Mission completed", "任务已完成"},
    Entry{TextId::MissionUncompleted, "Mission uncompleted", "任务未完成"},
    Entry{TextId::Music, "Music", "音乐"},
    Entry{TextId::Effects, "Effects", "音效"},
    Entry{TextId::FullscreenIs, "Fullscreen: {}", "全屏：{}"},
    Entry{TextId::VibrationIs, "Vibration: {}", "振动：{}"},
    Entry{TextId::LanguageIs, "Language: {}", "语言：{}"},
    Entry{TextId::On, "On", "开"},
    Entry{TextId::Off, "Off", "关"},
    Entry{TextId::ResetProgress, "Reset progress", "重置进度"},
    Entry{TextId::ResetAllProgressQuestion, "Reset all progress?", "重置全部进度？"},
    Entry{TextId::ResetNote, "Money, planes, upgrades and best scores go back to the start",
          "金钱、飞机、升级和最高分都将回到最初"},
    Entry{TextId::ResetFailed, "Not reset: the save file could not be written", "未重置：无法写入存档文件"},
    Entry{TextId::Reset, "Reset", "重置"},
    Entry{TextId::KeepMyProgress, "Keep my progress", "保留我的进度"},
    Entry{TextId::RedeemCodeTitle, "Redeem code", "兑换码"},
    Entry{TextId::RedeemHint, "Tap the box and type your code", "点击输入框，输入你的兑换码"},
    Entry{TextId::RedeemInvalid, "That code is not valid or was already used", "兑换码无效或已被使用"},
    Entry{TextId::RedeemDone, "Code redeemed: the money is yours", "兑换成功：金钱已到账"},
    Entry{TextId::Back, "Back", "返回"},
    Entry{TextId::Upgrade, "Upgrade", "升级"},
    Entry{TextId::Damage, "Damage", "攻击"},
    Entry{TextId::Health, "Health", "生命"},
    Entry{TextId::Speed, "Speed", "速度"},
    Entry{TextId::Equip, "Equip", "装备"},
    Entry{TextId::Equipped, "Equipped", "已装备"},
    Entry{TextId::BuyFor, "Buy ${}", "购买 ${}"},
    Entry{TextId::Loading, "Loading", "加载中"},
    Entry{TextId::TipSkills, "Green snacks charge your skills: each skill spends all the snacks you hold",
          "绿色零食为技能充能：每次使用技能都会用掉全部零食"},
    Entry{TextId::TipBoss, "The boss hides behind its shield: destroy both hands to bring it down",
          "首领躲在护盾后面：摧毁它的两只手，护盾就会消失"},
    Entry{TextId::TipShop, "Spend your money in the shop on new planes and on damage, health and speed",
          "去商店花钱：买新飞机，升级攻击、生命和速度"},
    Entry{TextId::TipSteering, "Drag a finger to steer, or hold the arrow keys", "拖动手指操控飞机，或按住方向键"},
    Entry{TextId::TipPause, "Need a break? Tap II, or press Space, P or Escape", "想歇一下？点 II，或按空格、P 或 Esc"},
    Entry{TextId::FirstRunTip,
          "Steer with a finger, or the arrow keys. Green snacks charge your skills: tap Shield, Speed or Wave "
          "(keys A, S, D) to spend them all",
          "用手指或方向键操控飞机。绿色零食为技能充能：点护盾、加速或冲击波（A、S、D 键）会用掉全部零食"},
    Entry{TextId::SkillShield, "Shield\nA", "护盾\nA"},
    Entry{TextId::SkillSpeed, "Speed\nS", "加速\nS"},
    Entry{TextId::SkillWave, "Wave\nD", "冲击波\nD"},
    Entry{TextId::Paused, "Paused", "已暂停"},
    Entry{TextId::Resume, "Resume", "继续"},
    Entry{TextId::Restart, "Restart", "重新开始"},
    Entry{TextId::Menu, "Menu", "主菜单"},
    Entry{TextId::BossName, "BOSS", "首领"},
    Entry{TextId::BossWarning, "WARNING", "警告"},
    Entry{TextId::Round, "Round {}", "第 {} 轮"},
    Entry{TextId::RoundReached, "Round {} reached - {}", "到达第 {} 轮 - {}"},
    Entry{TextId::RoundReachedNewBest, "Round {} reached - new best {}!", "到达第 {} 轮 - 新纪录 {}！"},
    Entry{TextId::Demo, "Demo", "演示"},
    Entry{TextId::Victory, "Victory", "胜利"},
    Entry{TextId::Defeat, "Defeat", "失败"},
    Entry{TextId::RunNotSaved, "Progress could not be saved", "进度未能保存"},
    Entry{TextId::Killed, "Killed {}", "击落 {}"},
    Entry{TextId::ScoreCaption, "Score", "得分"},
    Entry{TextId::MoneyEarned, "Money earned", "获得金钱"},
    Entry{TextId::WatchReplay, "Watch replay", "观看回放"},
    Entry{TextId::Advertisement, "Advertisement", "广告"},
    Entry{TextId::LearnMore, "Learn more", "了解更多"},
    Entry{TextId::AdEndsIn, "Ends in {} s", "{} 秒后结束"},
    Entry{TextId::AdThanks, "Thanks for watching", "感谢观看"},
    Entry{TextId::StageNotTaken, "The stage file was not taken:", "未采用该关卡文件："},
    Entry{TextId::ReplayTitle, "skyraid - replay of {}", "skyraid - {}回放"},
    Entry{TextId::ReplayTitleFiled, "skyraid - replay of {}, {}", "skyraid - {}回放，{}"},
    Entry{TextId::ReplaySeed, "Seed {}", "种子 {}"},
    Entry{TextId::ReplayVictory, "Final score {} · victory", "最终得分 {} · 胜利"},
    Entry{TextId::ReplayDefeat, "Final score {} · defeat", "最终得分 {} · 失败"},
    Entry{TextId::ReplayLeft, "Score {} · left before the end", "得分 {} · 中途退出"},
    Entry{TextId::ReplayAt, "Replay · {}", "回放 · {}"},
    Entry{TextId::ReplayEnd, "Replay · the end", "回放 · 结束"},
    Entry{TextId::ReplayBack, "−10 s", "−10 秒"},
    Entry{TextId::ReplayForward, "+10 s", "+10 秒"},
    Entry{TextId::ReplayPlay, "Play", "播放"},
    Entry{TextId::ReplayPause, "Pause", "暂停"},
    Entry{TextId::ReplaySeeking, "Seeking…", "跳转中…"},
};

// Proves that the row at index i has the id with value i, on which the unchecked index in in()
// rests. Were the rows for Quit and Shop swapped, row 0 would hold id 1 and the result would be
// false.
constexpr bool inOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
  // The loop alone would accept a table that stops early, since each row present is in its place.
  // The count is taken from ReplaySeeking, so an id added after it without moving kTextIdCount
  // would go unnoticed here and have no row.
  return kEntries.size() == static_cast<std::size_t>(kTextIdCount);  // none left out
}
static_assert(inOrder(), "the text table follows TextId, one entry for each");
}  // namespace

// The view points into string literals, so it stays valid for the whole run and may be kept
// without a copy. The id must be one of the named TextId values.
std::string_view TextTable::in(Language language, TextId id) {
  const Entry& entry = kEntries[static_cast<std::size_t>(id)];
  // Any language but Simplified Chinese gets the English. A further language needs a column in
  // Entry, a branch here and one in nameOf.
  return language == Language::SimplifiedChinese ? entry.chinese : entry.english;
}

// The match is exact, case included: for Chinese, "Coast" gives "海岸" but "coast" comes back as it
// is. A format is matched with its places unfilled, so "Round {}" is found and "Round 3" is not.
std::string TextTable::translateIn(Language language, std::string_view english) {
  for (const Entry& entry : kEntries) {
    if (entry.english == english) return std::string(in(language, entry.id));
  }
  // Copied, because the view's characters belong to the caller and the result may outlive them.
  return std::string(english);
}

// Read afresh at each call, so the functions made by source, formatted and translated give the new
// language the next time they run after the player changes it. Needs a current world.
Language TextTable::language() { return World::current().preferences().values().language; }

// These names stay out of the table because a row there would give one language two names,
// depending on the language shown.
std::string_view TextTable::nameOf(Language language) {
  return language == Language::SimplifiedChinese ? "简体中文" : "English";
}
