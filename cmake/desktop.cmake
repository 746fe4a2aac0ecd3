# Installation on a Linux desktop: the program, its menu entry, icons, AppStream metadata and manual
# page, and the Debian package that CPack builds from them.
include(GNUInstallDirs)

set(QUINTIC_HOMEPAGE "https://example.org/quintic" CACHE STRING
  "Home page named by the AppStream metadata; the screenshot is expected beside it")
set(QUINTIC_MAINTAINER "Quintic maintainers <maintainers@example.org>" CACHE STRING
  "Maintainer of the Debian package")

set(quintic_dist ${PROJECT_SOURCE_DIR}/dist)
set(QUINTIC_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(QUINTIC_DESKTOP_ENTRY ${QUINTIC_DIST_DIR}/${QUINTIC_APP_ID}.desktop)
configure_file(${quintic_dist}/quintic.desktop.in ${QUINTIC_DESKTOP_ENTRY} @ONLY)
configure_file(${quintic_dist}/quintic.metainfo.xml.in
  ${QUINTIC_DIST_DIR}/${QUINTIC_APP_ID}.metainfo.xml @ONLY)
configure_file(${quintic_dist}/quintic.1 ${QUINTIC_DIST_DIR}/quintic.1 @ONLY)
configure_file(${quintic_dist}/changelog ${QUINTIC_DIST_DIR}/changelog @ONLY)

# The hicolor PNGs are drawn from the SVG at build time; the 32 × 32 window icon is another, the
# program's own.
find_program(QUINTIC_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUINTIC_GZIP gzip REQUIRED)
set(quintic_data)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
  set(png ${QUINTIC_DIST_DIR}/icons/${size}/${QUINTIC_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTIC_DIST_DIR}/icons/${size}
    COMMAND ${QUINTIC_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${quintic_dist}/quintic.svg
    DEPENDS ${quintic_dist}/quintic.svg
    VERBATIM)
  list(APPEND quintic_data ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# -n leaves the time stamp out, so the same sources give the same package.
foreach(file IN ITEMS quintic.1 changelog)
  add_custom_command(OUTPUT ${QUINTIC_DIST_DIR}/${file}.gz
    COMMAND ${QUINTIC_GZIP} -9 -n -k -f ${QUINTIC_DIST_DIR}/${file}
    DEPENDS ${QUINTIC_DIST_DIR}/${file}
    VERBATIM)
  list(APPEND quintic_data ${QUINTIC_DIST_DIR}/${file}.gz)
endforeach()
add_custom_target(quintic_desktop_data ALL DEPENDS ${quintic_data})

install(TARGETS quintic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUINTIC_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUINTIC_DIST_DIR}/${QUINTIC_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${quintic_dist}/quintic.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUINTIC_APP_ID}.svg)
install(FILES ${QUINTIC_DIST_DIR}/quintic.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${quintic_dist}/copyright ${QUINTIC_DIST_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quintic)
# The help page the window's note names, under the package's documentation.
install(FILES ${PROJECT_SOURCE_DIR}/help/Algebra.htm DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quintic/help)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintic)
set(CPACK_PACKAGE_VENDOR "Quintic authors")
set(CPACK_PACKAGE_CONTACT "${QUINTIC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver for algebraic equations of degree up to five")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quintic solves A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0 with real coefficients in one\n\
desktop window with a Russian interface. It shows every root, real or\n\
complex, and the value the polynomial takes at each root, computing in x87\n\
80-bit extended precision.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUINTIC_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Times New Roman must resolve to a face with its metrics, or the captions no longer fit; Qt
# picks the native platform of a Wayland session only with its Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-wayland")
# Qt's own texts (the edit fields' context menu) in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
