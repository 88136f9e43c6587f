/*
 * Converts between keys and their names through one table indexed by the enum's value, so both
 * directions agree while the table keeps the enum's order.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace {
// A name left out would still compile: the names after it would shift by one key and the last
// entry would be empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames{
    "A", "B", "C", "D", "E", "F", "G",      "H",     "I",      "J",         "K",   "L",  "M",    "N",    "O",
    "P", "Q", "R", "S", "T", "U", "V",      "W",     "X",      "Y",         "Z",   "0",  "1",    "2",    "3",
    "4", "5", "6", "7", "8", "9", "Escape", "Space", "Return", "Backspace", "Tab", "Up", "Down", "Left", "Right"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (sameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}
