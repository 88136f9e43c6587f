# The game installed as a Linux desktop expects it: the program, its .desktop entry, its icon at
# three sizes and its AppStream metadata, under the install prefix's bin/ and share/; and CPack's
# .deb of the same files (`cpack --preset release`). The game loads no files of its own: meshes
# and sounds are made in code and fonts come from fontconfig, so the installed program runs
# from wherever it is put.
include(GNUInstallDirs)

# One id and one version for the window, the desktop files and the package, read from the
# headers the program itself is built with.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/DesktopId.h id_line REGEX "kDesktopId = \"")
string(REGEX REPLACE ".*\"(.+)\".*" "\\1" SKYRAID_DESKTOP_ID "${id_line}")
file(STRINGS ${PROJECT_SOURCE_DIR}/src/replay/GameVersion.h version_line REGEX "kGameVersion = \"")
string(REGEX REPLACE ".*\"(.+)\".*" "\\1" SKYRAID_VERSION "${version_line}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/src/app/DesktopId.h ${PROJECT_SOURCE_DIR}/src/replay/GameVersion.h)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${packaging_dir}/skyraid.desktop.in ${PROJECT_BINARY_DIR}/${SKYRAID_DESKTOP_ID}.desktop @ONLY)
configure_file(${packaging_dir}/skyraid.metainfo.xml.in ${PROJECT_BINARY_DIR}/${SKYRAID_DESKTOP_ID}.metainfo.xml @ONLY)

# The icon, drawn by the game's own code at build time.
add_executable(skyraid_icon src/app/IconTool.cpp)
target_link_libraries(skyraid_icon PRIVATE skyraid_frontend)
set(icon_files)
foreach(size IN ITEMS 64 128 256)
  set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${SKYRAID_DESKTOP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND skyraid_icon ${icon} ${size}
    DEPENDS skyraid_icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(skyraid_icons ALL DEPENDS ${icon_files})

install(TARGETS skyraid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/${SKYRAID_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${SKYRAID_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyraid)
set(CPACK_PACKAGE_VERSION ${SKYRAID_VERSION})
# Whoever builds the package for others puts themselves here.
set(SKYRAID_PACKAGE_MAINTAINER "skyraid developers <skyraid@example.org>" CACHE STRING "The .deb's Maintainer")
set(CPACK_PACKAGE_CONTACT ${SKYRAID_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D top-down shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION "A single-player shoot-'em-up seen from above: a plane steered by a floating
joystick (mouse, touch or gamepad) fires on its own at waves of monsters and a
two-handed boss. A challenge stage, an endless mode and a gauntlet, pickups,
three skills, a plane shop with upgrades, and replays of every run.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # skyraid_VERSION_ARCH.deb
# The libraries the program links come from dpkg-shlibdeps. Not seen by it: the font every text
# is drawn in, and the OpenGL and EGL libraries that SDL opens at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1, libegl1")
include(CPack)
