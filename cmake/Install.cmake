# Installing the program with what it needs, and packaging it with CPack.
#
#   cmake --install build --prefix /usr            (DESTDIR=/some/root for a staged install)
#   cpack --config build/CPackConfig.cmake -B build/package
#
# On Linux and the other freedesktop.org systems the install adds the menu entry, the icon in
# the hicolor theme (scalable and 16 to 256 pixels) and the software-centre description, and
# CPack builds a Debian package. On Windows the program's folder gets the Qt libraries and
# plugins and the compiler's runtime libraries beside the program, and CPack builds an
# installer (NSIS) and a portable zip. Elsewhere it installs the program alone and packs an
# archive.
include(GNUInstallDirs)

set(_packaging_src ${CMAKE_SOURCE_DIR}/packaging)
set(_packaging_bin ${CMAKE_BINARY_DIR}/packaging)

if(WIN32)
  # Everything in one folder, the program at its top, as Windows programs are laid out.
  install(TARGETS termario RUNTIME DESTINATION .)
  # Qt's base has no deployment tool: the libraries, the windows platform plugin and the native
  # style's plugin are named here. Qt finds the plugins in the program's folder.
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
  # The compiler's runtime, as the compiler finds it.
  foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll} OUTPUT_VARIABLE _path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find its runtime library ${_dll}")
    endif()
    install(FILES ${_path} DESTINATION .)
  endforeach()
  # These libraries keep their symbol tables, which the program does not need: an install that
  # strips (CPack's) strips them as it strips the program.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB_RECURSE _dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
      foreach(_dll IN LISTS _dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${_dll}\" COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
else()
  install(TARGETS termario
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
endif()

if(UNIX AND NOT APPLE)
  configure_file(${_packaging_src}/${TERMARIO_APP_ID}.metainfo.xml.in
                 ${_packaging_bin}/${TERMARIO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${_packaging_src}/${TERMARIO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_packaging_bin}/${TERMARIO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${_packaging_src}/${TERMARIO_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # (drawn at build time by packaging/CMakeLists.txt)
  foreach(_size IN LISTS TERMARIO_ICON_SIZES)
    install(FILES ${_packaging_bin}/icons/${_size}x${_size}/apps/${TERMARIO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
endif()

# Packaging
set(CPACK_PACKAGE_NAME termario)
set(CPACK_PACKAGE_VENDOR "${TERMARIO_MAKER}")
set(CPACK_PACKAGE_CONTACT "${TERMARIO_MAKER} <packages@termario.example.org>")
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
    set(CPACK_GENERATOR NSIS ZIP)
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

# Windows: an installer for the current user alone (no administrator rights: the user's own
# programs folder, the user's Start menu, the user's list of installed programs), from our own
# installer script (packaging/NSIS.template.in), and a zip to run from any folder.
set(CPACK_NSIS_DISPLAY_NAME Termario)
set(CPACK_NSIS_PACKAGE_NAME Termario)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Termario)
set(CPACK_NSIS_MUI_ICON "${TERMARIO_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${TERMARIO_ICO}")
set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
if(WIN32)
  set(CPACK_MODULE_PATH ${_packaging_src})
  set(CPACK_TERMARIO_NSIS_INCLUDE_DIR ${_packaging_src})
  # the texts of the installer and of the program's rights notice are UTF-8
  set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
  set(CPACK_TERMARIO_FILE_VERSION "${PROJECT_VERSION}.0")
  set(CPACK_TERMARIO_RIGHTS "${TERMARIO_RIGHTS_NOTICE}")
  # Signed when a certificate is configured at packaging time (see sign-windows.sh): the program
  # and its libraries once staged, then the uninstaller and the installer as makensis writes them.
  set(CPACK_TERMARIO_SIGN_COMMAND ${_packaging_src}/sign-windows.sh)
  set(CPACK_PRE_BUILD_SCRIPTS ${_packaging_src}/SignStaged.cmake)
  # termario-2.0.7-win64.exe and .zip; the zip unpacks into a folder of that name.
  set(CPACK_PACKAGE_FILE_NAME "termario-${PROJECT_VERSION}-win64")
endif()

include(CPack)
