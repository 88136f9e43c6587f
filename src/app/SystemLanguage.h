#pragma once

#include "platform/services/Language.h"

// The language the desktop asks for: the messages locale as POSIX picks it (LC_ALL, then
// LC_MESSAGES, then LANG; the first one set and not empty), English when none is.
class SystemLanguage {
 public:
  static Language fromEnvironment();
};
