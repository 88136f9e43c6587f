#pragma once

// The OpenGL entry points: libepoxy on the desktop; in the browser build, WebGL 2 through
// Emscripten's OpenGL ES 3.0 header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline bool openGlIsDesktop() { return false; }
#else
#include <epoxy/gl.h>
inline bool openGlIsDesktop() { return epoxy_is_desktop_gl(); }
#endif
