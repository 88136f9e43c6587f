/*
 * Swaps stages whole, so a reference from stage() need not outlast the next put().
 */
#include "content/stage/StageSlot.h"

#include <utility>

#include "content/stage/StageFile.h"

StageSlot::StageSlot() : stage_(std::make_shared<const Stage>(StageFile::builtIn())) {}

void StageSlot::put(Stage stage) { stage_ = std::make_shared<const Stage>(std::move(stage)); }
