# The installed layout (FHS, through GNUInstallDirs) and the Debian package (CPack).
#   bin/brickrun                           the program
#   share/brickrun/                        the content (build list, scenes, templates, pictures)
#   share/applications/                    the desktop entry
#   share/icons/hicolor/*/apps/            the icon, PNG at the usual sizes and SVG
#   share/metainfo/                        AppStream metadata
#   share/man/man6/brickrun.6.gz           the manual page
#   share/doc/brickrun/                    copyright, changelog
# The program finds its content at ../share/brickrun from its own folder.
include(GNUInstallDirs)
# Installing (and cpack) takes what the build made; it does not start a build of everything,
# so the package test can run beside other tests in a finished tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(BRICKRUN_APP_ID org.brickrun.Brickrun)
set(dist ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS brickrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickrun
        PATTERN demo EXCLUDE)
install(FILES ${dist}/${BRICKRUN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${BRICKRUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${dist}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Debian wants the manual page and the changelog compressed at the highest level, without
# a time stamp (gzip -n), so that the package builds the same twice.
find_program(GZIP gzip REQUIRED)
set(packed ${CMAKE_BINARY_DIR}/packed)
add_custom_command(OUTPUT ${packed}/brickrun.6.gz ${packed}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}
  COMMAND ${GZIP} -9nc ${dist}/brickrun.6 > ${packed}/brickrun.6.gz
  COMMAND ${GZIP} -9nc ${dist}/changelog > ${packed}/changelog.gz
  DEPENDS ${dist}/brickrun.6 ${dist}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(brickrun_docs ALL DEPENDS ${packed}/brickrun.6.gz ${packed}/changelog.gz)
install(FILES ${packed}/brickrun.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${dist}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME brickrun)

# The Debian package: `cpack -G DEB` in the build tree (see tests/package/run).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "brickrun developers <brickrun@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D runner that builds houses from bricks")
# The synopsis is the summary above; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer a runner down a track with a drag of the mouse, the arrow keys or a game
controller, collect loose bricks into a swaying stack and keep them away from
the obstacles. At the finish the bricks fly into the house being built, four
levels per house.")
# Shared libraries are found by dpkg-shlibdeps; the font is opened at run time, and Mesa's
# drivers are what EGL and GL load for the picture.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
