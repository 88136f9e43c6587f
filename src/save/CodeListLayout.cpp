/*
 * Derives the default storage details of a code list and checks given ones against a list.
 * defaultFor works from the entries alone, while problemWith returns the first mismatch it meets,
 * or nullopt. Its checks run from sizes to single aliases to links between aliases, because later
 * checks index entries that earlier ones have bounded.
 */
#include "save/CodeListLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

CodeListLayout CodeListLayout::defaultFor(const RedeemCodes& codes) {
  const std::size_t count = codes.redeemCode.size();
  std::size_t capacity = 0;
  if (count > 0) {
    // Five entries go from 4 to 8 and stop there.
    capacity = 4;
    while (capacity < count) capacity *= 2;
  }
  CodeListLayout layout;
  layout.capacity =
      static_cast<std::int32_t>(std::min<std::size_t>(capacity, std::numeric_limits<std::int32_t>::max()));
  layout.version = static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
  std::unordered_map<std::string_view, std::size_t> firstOf;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& code = codes.redeemCode[i];
    // A null entry is no string object, so nulls are never paired.
    if (!code) continue;
    const auto [it, fresh] = firstOf.try_emplace(*code, i);
    // Later repeats also point to the first occurrence: a, b, a, a gives {0, 2} and {0, 3}.
    if (!fresh) layout.aliases.push_back({it->second, i});
  }
  return layout;
}

std::optional<CodeListLayout::Problem> CodeListLayout::problemWith(const RedeemCodes& codes) const {
  const auto& items = codes.redeemCode;
  if (items.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Problem{"items", fmt::format("{} entries do not fit a 32-bit count", items.size())};
  }
  if (capacity < 0 || static_cast<std::size_t>(capacity) < items.size()) {
    return Problem{"capacity", fmt::format("{} is less than the {} entries", capacity, items.size())};
  }
  std::unordered_map<std::size_t, std::size_t> firstOfRepeat;
  for (std::size_t k = 0; k < aliases.size(); ++k) {
    const auto [first, repeat] = aliases[k];
    const std::string field = fmt::format("aliases[{}]", k);
    if (repeat >= items.size()) {
      return Problem{field, fmt::format("items[{}] does not exist", repeat)};
    }
    // As repeat is in range by now, this bounds first too, before it indexes items.
    if (first >= repeat) {
      return Problem{field, fmt::format("the first occurrence {} must come before {}", first, repeat)};
    }
    if (!items[first] || items[first] != items[repeat]) {
      return Problem{field, fmt::format("items[{}] and items[{}] do not hold the same text", first, repeat)};
    }
    if (!firstOfRepeat.emplace(repeat, first).second) {
      return Problem{field, fmt::format("items[{}] is already a repeat", repeat)};
    }
  }
  // A second pass, because the alias that makes an entry a repeat may stand later in the list.
  for (std::size_t k = 0; k < aliases.size(); ++k) {
    if (const auto it = firstOfRepeat.find(aliases[k].first); it != firstOfRepeat.end()) {
      return Problem{fmt::format("aliases[{}]", k),
                     fmt::format("items[{}] is itself a repeat of items[{}]", aliases[k].first, it->second)};
    }
  }
  return std::nullopt;
}
