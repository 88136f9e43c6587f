/*
 * Reads the gauntlet's best once at start and makes the text beside it follow the resulting line;
 * if that fails, the text is blanked and the error logged, so the exception goes no further.
 */
#include "shop/GauntletBestText.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "flow/GauntletBestLine.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Text.h"
#include "save/GauntletBest.h"

void GauntletBestText::start() {
  Text* text = getComponent<Text>();
  if (!text) throw std::logic_error("the gauntlet's best needs a text to be shown on");
  try {
    text->follow(GauntletBestLine::of(GauntletBest::read(GauntletBest::pathIn(world().dataFolder().path()))));
  } catch (const std::exception& failure) {
    text->setText("");
    Log::error(fmt::format("the gauntlet's best cannot be shown: {}", failure.what()));
  }
}
