/*
 * Repairs a loaded PlayerSaveData in place, measured against the initial progress, and gathers a
 * log line for each thing changed or set aside. The plane list is first brought up to the
 * catalogue's length, which lets the loop after it index both lists without further checks. Each
 * catalogue plane then has its three stats fitted, and the selected plane and the money come last.
 * The stats are described by constants holding member pointers, so one template serves the integer
 * damage and health and the float speed.
 */
#include "save/SaveRecordCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

namespace {
using PlaneRecord = PlayerSaveData::PlaneSaveData;

// One upgradable stat of a plane record: its levels and its current value.
template <class Value>
struct StatFields {
  const char* name;
  // Member pointers rather than values, so one constant reaches the same stat in the stored plane
  // and in the fresh one.
  std::int32_t PlaneRecord::*currentLevel;
  std::int32_t PlaneRecord::*maximumLevel;
  Value PlaneRecord::*value;
};

constexpr StatFields<std::int32_t> kAttack{"damage", &PlaneRecord::attackCurrentLevel, &PlaneRecord::attackMaximumLevel,
                                           &PlaneRecord::dmg};
constexpr StatFields<std::int32_t> kHealth{"health", &PlaneRecord::healthCurrentLevel, &PlaneRecord::healthMaximumLevel,
                                           &PlaneRecord::hp};
constexpr StatFields<float> kSpeed{"speed", &PlaneRecord::speedCurrentLevel, &PlaneRecord::speedMaximumLevel,
                                   &PlaneRecord::speed};

// Infinity would pass the comparison, so isfinite turns it away; NaN fails too. For integers only
// the sign matters.
template <class Value>
bool aboveZero(Value value) {
  return std::isfinite(static_cast<double>(value)) && value > Value{0};
}

// A stat the game cannot fly with (a plane with no health is lost at once) takes the value a
// new plane starts with; levels are kept within 1 and a maximum the catalogue has tables for.
template <class Value>
void fitStat(const StatFields<Value>& stat, std::size_t index, PlaneRecord& plane, const PlaneRecord& fresh,
             const char* source, std::vector<std::string>& changes) {
  // The maximum is settled before the level, because the level is clamped against it: with a
  // catalogue maximum of 10, a stored maximum of 99 and level of 50 both end at 10.
  std::int32_t& maximum = plane.*stat.maximumLevel;
  const std::int32_t catalogueMaximum = fresh.*stat.maximumLevel;
  if (maximum < 1 || maximum > catalogueMaximum) {
    // The line is built before the assignment, while the reference still holds the stored value.
    changes.push_back(fmt::format("{} gives plane {} a highest {} level of {}; it is {}, as in the catalogue", source,
                                  index, stat.name, maximum, catalogueMaximum));
    maximum = catalogueMaximum;
  }
  std::int32_t& level = plane.*stat.currentLevel;
  const std::int32_t fitted = level < 1 ? 1 : (level > maximum ? maximum : level);
  if (fitted != level) {
    changes.push_back(fmt::format("{} gives plane {} {} level {}, outside 1 to {}; it is {}", source, index, stat.name,
                                  level, maximum, fitted));
    level = fitted;
  }
  Value& value = plane.*stat.value;
  // The value is replaced only if the new plane's own is above zero; otherwise the stored one
  // stays and no line is added.
  if (!aboveZero(value) && aboveZero(fresh.*stat.value)) {
    changes.push_back(fmt::format("{} gives plane {} a {} of {}; it is {}, as for a new plane", source, index,
                                  stat.name, value, fresh.*stat.value));
    value = fresh.*stat.value;
  }
}
}  // namespace

std::vector<std::string> SaveRecordCheck::fitToCatalogue(PlayerSaveData& record, const PlayerSaveData& initial,
                                                         const char* source) {
  std::vector<std::string> changes;
  const std::size_t catalogue = initial.planeSaveData ? initial.planeSaveData->size() : 0;
  const std::size_t stored = record.planeSaveData ? record.planeSaveData->size() : 0;
  if (stored < catalogue) {
    // A record without a list gets an empty one here; stored is then 0, so the insert copies the
    // whole initial list.
    std::vector<PlayerSaveData::PlaneSaveData>& planes =
        record.planeSaveData ? *record.planeSaveData : record.planeSaveData.emplace();
    // Appending keeps the stored planes at their indices: with 2 stored and 5 in the catalogue,
    // initial planes 2, 3 and 4 are added.
    planes.insert(planes.end(), initial.planeSaveData->begin() + static_cast<std::ptrdiff_t>(stored),
                  initial.planeSaveData->end());
    changes.push_back(
        fmt::format("{} has {} plane records for {} planes; the missing ones start as new", source, stored, catalogue));
  } else if (stored > catalogue) {
    changes.push_back(fmt::format("{} has {} plane records for {} planes; the {} beyond are kept but not offered",
                                  source, stored, catalogue, stored - catalogue));
  }
  for (std::size_t i = 0; i < catalogue; ++i) {
    PlaneRecord& plane = (*record.planeSaveData)[i];
    const PlaneRecord& fresh = (*initial.planeSaveData)[i];
    fitStat(kAttack, i, plane, fresh, source, changes);
    fitStat(kHealth, i, plane, fresh, source, changes);
    fitStat(kSpeed, i, plane, fresh, source, changes);
  }
  const std::int32_t selected = record.selectedPlane;
  // Zero is exempt, so an empty catalogue does not report a change from plane 0 to plane 0.
  if (selected != 0 && (selected < 0 || static_cast<std::size_t>(selected) >= catalogue)) {
    record.selectedPlane = 0;
    changes.push_back(fmt::format("{} selects plane {}, which is not one of the {} planes; plane 0 is selected", source,
                                  selected, catalogue));
  }
  if (record.money < 0) {
    changes.push_back(fmt::format("{} holds ${} of money; it is $0", source, record.money));
    record.money = 0;
  }
  return changes;
}
