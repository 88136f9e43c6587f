#pragma once

#include <SDL.h>

#include <string>

#include <glm/glm.hpp>

#include "LoadedLibraries.h"

// A real OpenGL context without a display: SDL's offscreen driver through Mesa's EGL; OpenGL
// 3.3 core, or OpenGL ES 3.0, which the shaders also keep to. `failure` says why there is none.
class OffscreenGl {
 public:
  OffscreenGl(glm::ivec2 size, bool es) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      failure = std::string("no offscreen video driver: ") + SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("test", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      failure = std::string("no ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError();
      return;
    }
    keepLoadedLibraries();
  }
  ~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  std::string failure;  // empty when the context is current

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};
