/*
 * Puts the path before the message in what() and keeps it separately.
 */
#include "save/SaveJsonError.h"

SaveJsonError::SaveJsonError(const std::string& path, const std::string& message)
    : std::runtime_error(path + ": " + message), path_(path) {}
