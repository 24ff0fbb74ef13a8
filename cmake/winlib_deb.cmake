# The Debian package, made with `cpack -G DEB` in a build folder: the library, its
# headers, the CMake package, the pkg-config files, the programs and the manual pages.
# A static build makes the development package libwinlib-dev; a shared build makes
# libwinlib, which holds the same and the shared library.

set(CPACK_PACKAGE_NAME winlib)
set(CPACK_PACKAGE_VENDOR "winlib")
set(CPACK_PACKAGE_CONTACT "winlib maintainers <winlib@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_NAME libwinlib)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
else()
  set(CPACK_DEBIAN_PACKAGE_NAME libwinlib-dev)
  # A program linking the static library links the C++ runtime, libpng and zlib too.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libstdc++-dev, libpng-dev, zlib1g-dev")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkg-config, cmake")
# The run-time libraries of the programs (and of a shared library) from dpkg-shlibdeps.
# (CPack reads the programs' type with `file`.)
find_program(WINLIB_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(WINLIB_FILE_PROGRAM file)
if(WINLIB_DPKG_SHLIBDEPS AND WINLIB_FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6, libstdc++6, libgcc-s1")
  string(REGEX REPLACE "^, " "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
