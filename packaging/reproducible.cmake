# The packages are reproducible: the same sources give the same bytes in any build folder at
# any time (scripts/package.sh sets SOURCE_DATE_EPOCH, the time every member of both packages
# then carries, and the umask; repack.cmake writes both again with Debian's own tools).
# Included by the top CMakeLists.txt before any target.
#
# The program names the folders of its sources and of its build in its debug information,
# and the build id the linker writes is a hash over it (strip keeps the id): mapped to fixed
# names, both folders are left out of the bytes. The build folder is named last, so that it
# wins where it lies inside the sources. (gdb finds the sources when started from the
# project's root.) The paths __FILE__ gives, which log lines and assertions print, are
# mapped by the folders that compile them (src/, tests/); -ffile-prefix-map, which maps both
# kinds at once, would take precedence over theirs.
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=. -fdebug-prefix-map=${CMAKE_BINARY_DIR}=build)
