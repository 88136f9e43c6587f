#pragma once

// The OpenGL entry points. In the browser build, WebGL 2 through Emscripten's OpenGL ES 3.0
// header. On the desktop, only the functions the game calls, as pointers that loadOpenGl()
// fetches through SDL once a context is current: a general loader's tables for the whole API
// kept 0.9 MB resident.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline void loadOpenGl() {}
inline bool openGlIsDesktop() { return false; }
#else
#include <GL/glcorearb.h>

// Every function the game calls: X(NAME, Name) for glName of type PFNGLNAMEPROC.
#define SKYRAID_GL_FUNCTIONS(X)                       \
  X(ACTIVETEXTURE, ActiveTexture)                     \
  X(ATTACHSHADER, AttachShader)                       \
  X(BINDBUFFER, BindBuffer)                           \
  X(BINDTEXTURE, BindTexture)                         \
  X(BINDVERTEXARRAY, BindVertexArray)                 \
  X(BLENDFUNC, BlendFunc)                             \
  X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
  X(BUFFERDATA, BufferData)                           \
  X(CLEAR, Clear)                                     \
  X(CLEARCOLOR, ClearColor)                           \
  X(COMPILESHADER, CompileShader)                     \
  X(CREATEPROGRAM, CreateProgram)                     \
  X(CREATESHADER, CreateShader)                       \
  X(DELETEBUFFERS, DeleteBuffers)                     \
  X(DELETEPROGRAM, DeleteProgram)                     \
  X(DELETESHADER, DeleteShader)                       \
  X(DELETETEXTURES, DeleteTextures)                   \
  X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
  X(DEPTHFUNC, DepthFunc)                             \
  X(DEPTHMASK, DepthMask)                             \
  X(DISABLE, Disable)                                 \
  X(DRAWARRAYS, DrawArrays)                           \
  X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)     \
  X(ENABLE, Enable)                                   \
  X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
  X(FINISH, Finish)                                   \
  X(GENBUFFERS, GenBuffers)                           \
  X(GENTEXTURES, GenTextures)                         \
  X(GENVERTEXARRAYS, GenVertexArrays)                 \
  X(GENERATEMIPMAP, GenerateMipmap)                   \
  X(GETERROR, GetError)                               \
  X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
  X(GETPROGRAMIV, GetProgramiv)                       \
  X(GETSHADERINFOLOG, GetShaderInfoLog)               \
  X(GETSHADERIV, GetShaderiv)                         \
  X(GETSTRING, GetString)                             \
  X(GETUNIFORMLOCATION, GetUniformLocation)           \
  X(ISENABLED, IsEnabled)                             \
  X(LINKPROGRAM, LinkProgram)                         \
  X(PIXELSTOREI, PixelStorei)                         \
  X(READPIXELS, ReadPixels)                           \
  X(SCISSOR, Scissor)                                 \
  X(SHADERSOURCE, ShaderSource)                       \
  X(TEXIMAGE2D, TexImage2D)                           \
  X(TEXPARAMETERI, TexParameteri)                     \
  X(UNIFORM1F, Uniform1f)                             \
  X(UNIFORM1I, Uniform1i)                             \
  X(UNIFORM2F, Uniform2f)                             \
  X(UNIFORM3FV, Uniform3fv)                           \
  X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
  X(USEPROGRAM, UseProgram)                           \
  X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)         \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
  X(VIEWPORT, Viewport)

#define SKYRAID_GL_POINTER(upper, name) inline PFNGL##upper##PROC gl##name = nullptr;
SKYRAID_GL_FUNCTIONS(SKYRAID_GL_POINTER)
#undef SKYRAID_GL_POINTER

// Fetches the functions from the current context's driver; throws std::runtime_error naming a
// function it lacks. The renderers call it when made.
void loadOpenGl();
// Whether the current context is desktop OpenGL rather than OpenGL ES.
bool openGlIsDesktop();
#endif
