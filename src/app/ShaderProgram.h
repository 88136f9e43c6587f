#pragma once

#include "app/OpenGl.h"

#include <string>

// Builds and links a GL program from a vertex and a fragment shader body, each prefixed with
// the version line of the context (3.3 core, or ES 3.0 where the window fell back to it).
class ShaderProgram {
 public:
  // Throws std::runtime_error naming `what` ("3D", "interface") and the driver's log.
  static GLuint build(bool openGlEs, const std::string& vertexBody, const std::string& fragmentBody,
                      const std::string& what);

 private:
  static GLuint compile(GLenum stage, const std::string& source, const std::string& what);
};
