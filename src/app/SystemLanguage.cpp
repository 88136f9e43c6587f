/*
 * Lets the first non-empty locale variable decide through languageOfLocale; later ones are not
 * tried.
 */
#include "app/SystemLanguage.h"

#include <cstdlib>

Language SystemLanguage::fromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return languageOfLocale(value);
  }
  return Language::English;
}
