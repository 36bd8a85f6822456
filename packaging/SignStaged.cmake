# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once it has laid out a package's files and before it
# packs them: signs the program and every library that the package ships, after they have been
# stripped, so that the zip and the installer carry the same signed files. Does nothing without
# a certificate (packaging/sign-windows.sh).
file(GLOB_RECURSE _binaries "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
if(_binaries)
  execute_process(COMMAND "${CPACK_TERMARIO_SIGN_COMMAND}" ${_binaries} COMMAND_ERROR_IS_FATAL ANY)
endif()
