#include "save/SaveRecordCheck.h"

#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

std::vector<std::string> SaveRecordCheck::fitToCatalogue(PlayerSaveData& record, const PlayerSaveData& initial) {
  std::vector<std::string> changes;
  const std::size_t catalogue = initial.planeSaveData ? initial.planeSaveData->size() : 0;
  const std::size_t stored = record.planeSaveData ? record.planeSaveData->size() : 0;
  if (stored < catalogue) {
    std::vector<PlayerSaveData::PlaneSaveData>& planes =
        record.planeSaveData ? *record.planeSaveData : record.planeSaveData.emplace();
    planes.insert(planes.end(), initial.planeSaveData->begin() + static_cast<std::ptrdiff_t>(stored),
                  initial.planeSaveData->end());
    changes.push_back(
        fmt::format("save file has {} plane records for {} planes; the missing ones start as new", stored, catalogue));
  } else if (stored > catalogue) {
    changes.push_back(
        fmt::format("save file has {} plane records for {} planes; the {} beyond are kept but not offered", stored,
                    catalogue, stored - catalogue));
  }
  const std::int32_t selected = record.selectedPlane;
  if (selected != 0 && (selected < 0 || static_cast<std::size_t>(selected) >= catalogue)) {
    record.selectedPlane = 0;
    changes.push_back(fmt::format("save file selects plane {}, which is not one of the {} planes; plane 0 is selected",
                                  selected, catalogue));
  }
  return changes;
}
