# Installing the program with its desktop integration, and packaging it with CPack.
#
#   cmake --install build --prefix /usr            (DESTDIR=/some/root for a staged install)
#   cpack --config build/CPackConfig.cmake -B build/package
#
# On Linux and the other freedesktop.org systems the install adds the menu entry, the icon in
# the hicolor theme (scalable and 16 to 256 pixels) and the software-centre description, and
# CPack builds a Debian package; elsewhere it installs the program alone and packs an archive.
include(GNUInstallDirs)

set(TERMARIO_APP_ID org.example.termario)
set(TERMARIO_ICON_SIZES 16 32 48 64 128 256)
set(_packaging_src ${CMAKE_SOURCE_DIR}/packaging)
set(_packaging_bin ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS termario
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
  configure_file(${_packaging_src}/${TERMARIO_APP_ID}.metainfo.xml.in
                 ${_packaging_bin}/${TERMARIO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${_packaging_src}/${TERMARIO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_packaging_bin}/${TERMARIO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${_packaging_src}/${TERMARIO_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # The PNG icons are drawn at build time by the window's own artwork code, so that they never
  # drift from the icon the running window shows. The tool runs on the build machine: a
  # cross-compiled build installs the scalable icon alone.
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(termario-icon ${_packaging_src}/termario-icon.cpp)
    target_link_libraries(termario-icon PRIVATE termario_ui)
    set(_icon_pngs)
    foreach(_size IN LISTS TERMARIO_ICON_SIZES)
      list(APPEND _icon_pngs ${_packaging_bin}/icons/${_size}x${_size}/apps/${TERMARIO_APP_ID}.png)
    endforeach()
    add_custom_command(
      OUTPUT ${_icon_pngs}
      # (a sanitized build's leak check would fail the build on the platform's own allocations)
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:termario-icon> -platform offscreen ${_packaging_bin}/icons ${TERMARIO_APP_ID} ${TERMARIO_ICON_SIZES}
      DEPENDS termario-icon
      COMMENT "Drawing the application icon for the icon theme"
      VERBATIM)
    add_custom_target(termario_icons ALL DEPENDS ${_icon_pngs})
    foreach(_size IN LISTS TERMARIO_ICON_SIZES)
      install(FILES ${_packaging_bin}/icons/${_size}x${_size}/apps/${TERMARIO_APP_ID}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    endforeach()
  endif()
endif()

# Packaging
set(CPACK_PACKAGE_NAME termario)
set(CPACK_PACKAGE_VENDOR "Termario SARL")
set(CPACK_PACKAGE_CONTACT "Termario SARL <packages@termario.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://termario.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French-Italian dictionary of transport terms")
# One line per line of the package's long description.
set(CPACK_PACKAGE_DESCRIPTION [=[
Termario holds 1417 French-Italian term pairs from rail, road, urban
transport, maritime and inland navigation, ports, air, freight and
logistics, infrastructure, traffic and safety, regulation and economics.
Type a word to see its letter group, or run a full search by whole words,
letter case, accents and language; copy or drag terms out; switch the
interface between French and Italian at any time.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY Termario)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR TGZ)
# (written into CPackSourceConfig.cmake unescaped, hence the doubled backslash)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
if(NOT CPACK_GENERATOR)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB)
  elseif(WIN32)
    set(CPACK_GENERATOR ZIP)
  else()
    set(CPACK_GENERATOR TGZ)
  endif()
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from dpkg-shlibdeps; Qt loads its window-system plugins at run time, so
# that package is named by hand, and so is the font the skin asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")

include(CPack)
