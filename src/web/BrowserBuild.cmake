# What the browser build sets before the game's libraries are defined.

# -O2 without link-time optimisation: a small, quick build that runs well enough.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")

# The game catches exceptions (save files, scripts, routines): Emscripten's own scheme.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# fmt, GLM, nlohmann-json and toml++ from their Debian headers alone (toml++ header-only, as
# it is on the desktop). The host's
# include folder cannot be searched as a whole (its C library would shadow Emscripten's), so
# each library's folder is linked into one of the build's own.
set(SKYRAID_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SKYRAID_HOST_HEADERS})
foreach(dir fmt glm nlohmann toml++)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian package that has it (scripts/deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${SKYRAID_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

foreach(target fmt::fmt glm::glm nlohmann_json::nlohmann_json)
  string(REPLACE "::" "_" name ${target})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${SKYRAID_HOST_HEADERS})
  add_library(${target} ALIAS ${name})
endforeach()
target_compile_definitions(fmt_fmt INTERFACE FMT_HEADER_ONLY)

# Emscripten's C++ library still has coroutines under std::experimental only.
add_library(skyraid_web_compat INTERFACE)
target_include_directories(skyraid_web_compat SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/compat)
target_compile_options(skyraid_web_compat INTERFACE -Wno-deprecated-experimental-coroutine)
link_libraries(skyraid_web_compat)
