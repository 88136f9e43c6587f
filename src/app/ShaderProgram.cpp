/*
 * Compiles the two stages, links them and hands the caller a program it has to delete. Each
 * failure deletes the GL objects made so far before it throws, as a GLuint frees nothing by
 * itself. The GL functions must be loaded and a context current.
 */
#include "app/ShaderProgram.h"

#include <fmt/format.h>

#include <stdexcept>

GLuint ShaderProgram::compile(GLenum stage, const std::string& source, const std::string& what) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    // The log has to be read before the shader is deleted; what exceeds the buffer is cut off.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("the {} shader does not build: {}", what, log));
  }
  return shader;
}

GLuint ShaderProgram::build(bool openGlEs, const std::string& vertexBody, const std::string& fragmentBody,
                            const std::string& what) {
  // GLSL wants the version line first, so the bodies must not bring their own.
  const std::string version = openGlEs ? "#version 300 es\n" : "#version 330 core\n";
  const GLuint vertex = compile(GL_VERTEX_SHADER, version + vertexBody, what);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, version + fragmentBody, what);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader still attached is merely marked here and goes away with the program, so this serves
  // both outcomes of the link.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("the {} shader does not link: {}", what, log));
  }
  return program;
}
