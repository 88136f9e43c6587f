#pragma once

#include <dlfcn.h>

#include <fstream>
#include <string>

// A GL driver loaded by EGL is unloaded again when SDL quits, taking with it the roots of what
// it still holds, and the leak checker would count that as leaked. After this call every
// library mapped now stays to the end of the program instead.
inline void keepLoadedLibraries() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto path = line.find('/');
    if (path == std::string::npos || line.find(".so", path) == std::string::npos) continue;
    if (void* library = dlopen(line.c_str() + path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(library);
  }
}
