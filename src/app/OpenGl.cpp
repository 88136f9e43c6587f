/*
 * Fills the GL function pointers, one load and check per entry of the list, and tells desktop GL
 * from ES by the version string. openGlIsDesktop goes through glGetString, so loadOpenGl must have
 * run.
 */
#include "app/OpenGl.h"

#include <SDL.h>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>

void loadOpenGl() {
#define SKYRAID_GL_LOAD(upper, name)                                                  \
  gl##name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!gl##name) throw std::runtime_error(fmt::format("the OpenGL driver has no gl{}: {}", #name, SDL_GetError()));
  SKYRAID_GL_FUNCTIONS(SKYRAID_GL_LOAD)
#undef SKYRAID_GL_LOAD
}

bool openGlIsDesktop() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES", 9) != 0;
}
