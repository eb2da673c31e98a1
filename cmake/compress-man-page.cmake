# Run by cpack on the staged files: a Debian or RPM package ships its man
# pages gzipped, without a name or time stamp in the gzip header (gzip -n).
# The search reaches every language's folder: man/man1 and man/pl/man1.
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
  file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
  foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9n "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
