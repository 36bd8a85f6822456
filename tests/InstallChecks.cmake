# Checks of the install and the package, run by CTest as scripts (see desktop.cmake):
#
#   cmake -DMODE=install -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DICON_SIZES=16,32,... [-DCONFIG=...] -P InstallChecks.cmake
#   cmake -DMODE=package -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DICON_SIZES=... -DDPKG_DEB=... [-DCONFIG=...] -P InstallChecks.cmake
#   cmake -DMODE=missing -DTOOL=... -DPACKAGE=... -P InstallChecks.cmake    (exits 1, which the test reads as "skipped")
#
# WORK_DIR is emptied first and left behind for a look after a failure.
cmake_minimum_required(VERSION 3.25)

function(fail)
  list(JOIN ARGN "" text)
  message(FATAL_ERROR "${text}")
endfunction()

# The files the install puts under its prefix, relative to it.
function(expected_files out)
  set(files
    bin/termario
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml)
  foreach(size IN LISTS ICON_SIZES)
    list(APPEND files share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Width and height from a PNG's header chunk (big-endian, bytes 16 to 23).
function(png_size file out)
  file(READ "${file}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 magic)
  if(NOT magic STREQUAL "89504e470d0a1a0a")
    fail("${file} is not a PNG file")
  endif()
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    fail("${command} failed (${rc}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()

if(MODE STREQUAL "missing")
  message("${TOOL} is not installed (Debian package ${PACKAGE}, which scripts/setup.sh installs): skipped.")
  message(FATAL_ERROR "skipped")

elseif(MODE STREQUAL "install")
  file(REMOVE_RECURSE "${WORK_DIR}")
  set(ENV{DESTDIR} "${WORK_DIR}/root")
  run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr ${config_args})
  set(prefix "${WORK_DIR}/root/usr")
  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
  list(SORT installed)
  expected_files(expected)
  if(NOT installed STREQUAL expected)
    list(JOIN installed "\n  " i)
    list(JOIN expected "\n  " e)
    fail("The install put\n  ${i}\ninstead of\n  ${e}")
  endif()
  foreach(size IN LISTS ICON_SIZES)
    png_size("${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" got)
    if(NOT got STREQUAL "${size}x${size}")
      fail("The ${size}x${size} icon is ${got}")
    endif()
  endforeach()
  message(STATUS "Installed under ${prefix}: ${installed}")

elseif(MODE STREQUAL "package")
  file(REMOVE_RECURSE "${WORK_DIR}")
  set(cpack_config_args)
  if(CONFIG)
    set(cpack_config_args -C ${CONFIG})
  endif()
  run(${CMAKE_CPACK_COMMAND} -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}" ${cpack_config_args})
  file(GLOB debs "${WORK_DIR}/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    fail("Expected one .deb in ${WORK_DIR}, found ${count}:\n${output}")
  endif()

  run(${DPKG_DEB} -c ${debs})
  set(listing "${output}")
  expected_files(expected)
  foreach(file IN LISTS expected)
    string(FIND "${listing}" " ./usr/${file}\n" found)
    if(found EQUAL -1)
      fail("The package lacks /usr/${file}; it holds:\n${listing}")
    endif()
  endforeach()

  # The package's name, its maintainer and the dependencies found from the program's libraries.
  run(${DPKG_DEB} -f ${debs} Package Maintainer Depends Description)
  set(fields "${output}")
  foreach(want "Package: termario\n" "Maintainer: [^\n]+<[^\n]+@[^\n]+>" "Depends: [^\n]*libqt6widgets6"
               "Depends: [^\n]*qt6-qpa-plugins" "Depends: [^\n]*fonts-liberation2" "Description: [^\n]+\n [^\n]+")
    if(NOT fields MATCHES "${want}")
      fail("The package's control fields do not match \"${want}\":\n${fields}")
    endif()
  endforeach()
  message(STATUS "${debs}:\n${fields}")

else()
  fail("Unknown MODE '${MODE}'")
endif()
