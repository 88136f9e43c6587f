/*
 * Chooses the line by score alone: zero or less reads as no best yet.
 */
#include "flow/GauntletBestLine.h"

#include "platform/services/TextTable.h"

std::function<std::string()> GauntletBestLine::of(const GauntletBest& best) {
  if (best.score <= 0) return TextTable::source(TextId::NoGauntletBest);
  return TextTable::formatted(TextId::GauntletBest, best.score, best.rounds);
}
