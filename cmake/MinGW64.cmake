# Cross-compiling for Windows x86_64 with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host Qt (its tools run during the cross build) in this machine's multiarch folder, so an
# arm64 build machine works as an x86_64 one does.
if(NOT QT_HOST_PATH_CMAKE_DIR)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE _termario_triplet
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _termario_failed)
  if(_termario_failed OR NOT _termario_triplet)
    execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE _termario_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${_termario_triplet}/cmake" CACHE PATH "The host Qt's CMake folder")
endif()

# What Debian does not ship for MinGW (Qt, Crypto++) is built by scripts/windows/deps.sh into
# prefixes of their own, one per library and version, each marked .built once complete. They are
# searched as they are (not re-rooted), and pkg-config reads only their package files. One
# version of each library is searched: Qt's is the host Qt's (its tools must match it), another
# library's the newest built.
if(DEFINED ENV{TERMARIO_WIN_DEPS})
  set(_termario_win_deps "$ENV{TERMARIO_WIN_DEPS}")
else()
  set(_termario_win_deps "$ENV{HOME}/.cache/termario-win64")
endif()
set(_termario_host_qt_version)
if(EXISTS "${QT_HOST_PATH_CMAKE_DIR}/Qt6/Qt6ConfigVersionImpl.cmake")
  file(STRINGS "${QT_HOST_PATH_CMAKE_DIR}/Qt6/Qt6ConfigVersionImpl.cmake" _termario_line
       REGEX "^set\\(PACKAGE_VERSION \"[0-9.]+\"\\)")
  string(REGEX MATCH "[0-9.]+" _termario_host_qt_version "${_termario_line}")
endif()
file(GLOB _termario_built LIST_DIRECTORIES false "${_termario_win_deps}/*/.built")
list(SORT _termario_built COMPARE NATURAL ORDER DESCENDING)
set(_termario_libraries)
set(_termario_pc_dirs)
foreach(_marker IN LISTS _termario_built)
  get_filename_component(_prefix "${_marker}" DIRECTORY)
  get_filename_component(_part "${_prefix}" NAME)
  string(REGEX REPLACE "-[^-]*$" "" _library "${_part}")
  if(_library IN_LIST _termario_libraries)
    continue()
  endif()
  if(_library STREQUAL "qt" AND _termario_host_qt_version AND NOT _part STREQUAL "qt-${_termario_host_qt_version}")
    continue()
  endif()
  list(APPEND _termario_libraries "${_library}")
  list(APPEND CMAKE_PREFIX_PATH "${_prefix}")
  list(APPEND _termario_pc_dirs "${_prefix}/lib/pkgconfig")
endforeach()
if(_termario_pc_dirs)
  list(APPEND CMAKE_FIND_ROOT_PATH "${_termario_win_deps}")
  list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
  list(JOIN _termario_pc_dirs ":" _termario_pc_path)
  set(ENV{PKG_CONFIG_LIBDIR} "${_termario_pc_path}")
  unset(ENV{PKG_CONFIG_PATH})
endif()
