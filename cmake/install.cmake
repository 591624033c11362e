# Installing: the program in games/, its data in share/games/grumok/, and the
# desktop entry, icons, AppStream metainfo, manual page and the Debian
# package's documents in their usual places under the prefix. The program
# learns its data folder from here, both as an absolute path and relative to
# its own folder, so an installed tree that is moved still finds its data.
# `make deb` (cpack -G DEB) packs the same install.

include(GNUInstallDirs)
set(GRUMOK_APP_ID io.github.grumok.Grumok)
set(GRUMOK_RELEASE_DATE 2026-12-17)
set(GRUMOK_DEB_MAINTAINER "The Grumok developers <grumok@example.org>" CACHE STRING
  "Maintainer named by the Debian package and its changelog")

foreach(kind BINDIR DATADIR)
  if(IS_ABSOLUTE "${GRUMOK_INSTALL_${kind}}")
    set(GRUMOK_FULL_${kind} "${GRUMOK_INSTALL_${kind}}")
  else()
    set(GRUMOK_FULL_${kind} "${CMAKE_INSTALL_PREFIX}/${GRUMOK_INSTALL_${kind}}")
  endif()
endforeach()
file(RELATIVE_PATH GRUMOK_DATADIR_FROM_PROGRAM "${GRUMOK_FULL_BINDIR}" "${GRUMOK_FULL_DATADIR}")
if(GRUMOK_DATADIR_FROM_PROGRAM STREQUAL "")
  set(GRUMOK_DATADIR_FROM_PROGRAM .)
endif()
# Only this file depends on the prefix, so changing it rebuilds one object.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/resources/places.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  GRUMOK_FIXED_DATADIR="${GRUMOK_FULL_DATADIR}" GRUMOK_DATADIR_FROM_PROGRAM="${GRUMOK_DATADIR_FROM_PROGRAM}")

set(GRUMOK_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
configure_file(${PROJECT_SOURCE_DIR}/dist/${GRUMOK_APP_ID}.desktop.in ${GRUMOK_DIST_DIR}/${GRUMOK_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/grumok.6.in ${GRUMOK_DIST_DIR}/grumok.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${GRUMOK_DIST_DIR}/changelog @ONLY)
# Debian wants the manual page and the changelog compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc grumok.6 changelog)
  add_custom_command(OUTPUT ${GRUMOK_DIST_DIR}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${GRUMOK_DIST_DIR}/${doc}
    DEPENDS ${GRUMOK_DIST_DIR}/${doc}
    COMMENT "gzip ${doc}"
    VERBATIM)
endforeach()
add_custom_target(distdocs ALL DEPENDS ${GRUMOK_DIST_DIR}/grumok.6.gz ${GRUMOK_DIST_DIR}/changelog.gz)

install(TARGETS grumok RUNTIME DESTINATION ${GRUMOK_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION ${GRUMOK_INSTALL_DATADIR} OPTIONAL)
install(DIRECTORY ${PROJECT_BINARY_DIR}/replays DESTINATION ${GRUMOK_INSTALL_DATADIR} OPTIONAL)
install(DIRECTORY ${PROJECT_BINARY_DIR}/maps DESTINATION ${GRUMOK_INSTALL_DATADIR} OPTIONAL)
install(FILES ${GRUMOK_DIST_DIR}/${GRUMOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${GRUMOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GRUMOK_DIST_DIR}/grumok.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${GRUMOK_DIST_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons: the pixel-art face enlarged by whole steps to each hicolor size.
if(GRUMOK_DATA)
  set(GRUMOK_ICONS "")
  foreach(size 16 32 48 64 128 256)
    set(icon ${GRUMOK_DIST_DIR}/icons/${size}x${size}/apps/${GRUMOK_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GRUMOK_DIST_DIR}/icons/${size}x${size}/apps
      COMMAND iconbuild ${PROJECT_SOURCE_DIR}/assets/icon/grumok.pic ${size} ${icon}
      DEPENDS iconbuild ${PROJECT_SOURCE_DIR}/assets/icon/grumok.pic ${PROJECT_SOURCE_DIR}/assets/gfx/palette.pal
      COMMENT "iconbuild ${size}x${size}"
      VERBATIM)
    list(APPEND GRUMOK_ICONS ${icon})
  endforeach()
  add_custom_target(icons ALL DEPENDS ${GRUMOK_ICONS})
  install(DIRECTORY ${GRUMOK_DIST_DIR}/icons DESTINATION ${CMAKE_INSTALL_DATADIR})
endif()

# The Debian package: dependencies from the libraries the program links
# (dpkg-shlibdeps), files owned by root with the usual modes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grumok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GRUMOK_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platform game: a hungry hero chases a chicken")
# The long text only: the summary above is the package's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Grumok walks, jumps, climbs and swims through 34 side-scrolling levels
after Zudiza, the chicken that keeps escaping him. One bar is his hunger
and his health: food fills it, walking and monsters empty it, and eating
too much is as deadly as starving.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
