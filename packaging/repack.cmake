# Run by CPack after it made each package (CPACK_POST_BUILD_SCRIPTS): the package is written
# again from the same files by Debian's own tools, because CPack's writers leave a few bytes
# to the machine they run on. Its archive writer adds the files in the order the file system
# lists them; its Debian package writer counts the size the file system gives each folder
# into Installed-Size. Both differ between file systems, and so between machines.
# GNU tar and dpkg-deb put the members in name order and owned by root; every file takes the
# time SOURCE_DATE_EPOCH when that is set (as it does in CPack's packages), and Installed-Size
# is counted as Debian counts it (deb-substvars(5)): each file's size in KiB rounded up, and
# one KiB for each folder.
set(package ${CPACK_PACKAGE_FILES})

# stamp(FOLDER): the folder and everything in it take the time SOURCE_DATE_EPOCH.
function(stamp folder)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find ${folder} -exec touch --no-dereference
      --date=@$ENV{SOURCE_DATE_EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "TGZ")
  stamp(${CPACK_TEMPORARY_DIRECTORY})
  execute_process(
    COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
      --directory ${CPACK_TOPLEVEL_DIRECTORY} ${CPACK_PACKAGE_FILE_NAME}
    COMMAND gzip -9n
    OUTPUT_FILE ${package}
    RESULTS_VARIABLE statuses)
  if(NOT statuses MATCHES "^0;0$")
    message(FATAL_ERROR "Could not write ${package} again: tar and gzip ended with ${statuses}")
  endif()
elseif(CPACK_GENERATOR STREQUAL "DEB")
  # The installed files (usr/) in a folder of their own: CPack's control files lie beside
  # them in its staging folder.
  set(root ${CPACK_TOPLEVEL_DIRECTORY}/dpkg-deb)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(RENAME ${CPACK_TEMPORARY_DIRECTORY}/usr ${root}/usr)
  stamp(${root})
  set(kib 0)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry})
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE ${entry} size)
      math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    endif()
  endforeach()
  # CPack's control data (the Depends dpkg-shlibdeps found, the md5sums) with that size.
  execute_process(COMMAND dpkg-deb --control ${package} ${root}/DEBIAN
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${root}/DEBIAN/control control)
  if(NOT control MATCHES "\nInstalled-Size: [0-9]+\n")
    message(FATAL_ERROR "No Installed-Size in the control file of ${package}")
  endif()
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
    "${control}")
  file(WRITE ${root}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${root} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
