/*
 * Appends the byte offset to the what() text and also stores both parts separately.
 */
#include "save/SaveFormatError.h"

#include <fmt/format.h>

SaveFormatError::SaveFormatError(const std::string& reason, std::size_t offset)
    : std::runtime_error(fmt::format("{} (at byte offset {})", reason, offset)), reason_(reason), offset_(offset) {}
