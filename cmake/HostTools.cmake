# The tools that run during the build (the content tool, the icon drawer) must run on the build
# machine. A cross build makes them in a build of its own of this same tree, for the build
# machine (host-tools/ in the build folder), and runs them from there; the cross build's own
# copies of the tools are for its tests.
#
# Sets TERMARIO_CONTENT_TOOL and TERMARIO_ICON_TOOL: the targets the build runs.
if(NOT CMAKE_CROSSCOMPILING)
  set(TERMARIO_CONTENT_TOOL termario-content)
  set(TERMARIO_ICON_TOOL termario-icon)
  return()
endif()

include(ExternalProject)
set(_host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(_host_content ${_host_dir}/tools/termario-content)
set(_host_icon ${_host_dir}/packaging/termario-icon)
# The build machine's compilers and Qt: nothing of the cross toolchain is passed on. The
# passphrase is, since the content tool seals with it.
ExternalProject_Add(termario_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${_host_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTERMARIO_BUILD_BENCH=OFF -DTERMARIO_WERROR=${TERMARIO_WERROR}
             -DTERMARIO_KEY_PREFIX=${TERMARIO_KEY_PREFIX} -DTERMARIO_KEY_HEX=${TERMARIO_KEY_HEX}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target termario-content termario-icon
  BUILD_BYPRODUCTS ${_host_content} ${_host_icon}
  # (so that a change to the tools' sources reaches them; a build with nothing to do is quick)
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

foreach(_tool content icon)
  add_executable(termario-${_tool}-host IMPORTED GLOBAL)
  set_target_properties(termario-${_tool}-host PROPERTIES IMPORTED_LOCATION ${_host_${_tool}})
  add_dependencies(termario-${_tool}-host termario_host_tools)
endforeach()
set(TERMARIO_CONTENT_TOOL termario-content-host)
set(TERMARIO_ICON_TOOL termario-icon-host)
