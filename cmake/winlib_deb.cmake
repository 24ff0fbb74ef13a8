# The Debian packages, made with `cpack -G DEB` in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr (so GNUInstallDirs gives the multiarch library folder).
# A shared build makes two: libwinlib1, the shared library (with its shlibs and the
# ldconfig trigger), and libwinlib-dev, everything else (headers, the .so link,
# libwinlib_dos.a, the pkg-config files, the CMake package, the manual pages,
# winhelpc and winlib-shot). A static build makes libwinlib-dev alone. Each package
# carries the copyright file (machine-readable, the MIT licence) and its changelog.
# WINLIB_DEB_MAINTAINER names the packager: set it to yours.

set(WINLIB_DEB_MAINTAINER "winlib packagers <winlib-packagers@example.org>"
    CACHE STRING "The Maintainer of the Debian packages: Name <address>")
set(WINLIB_DEB_SOURCE "https://example.org/winlib"
    CACHE STRING "Where the packages' source comes from (the copyright file's Source)")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The Debian packages put the libraries in /usr/${CMAKE_INSTALL_LIBDIR}: "
                 "configure with -DCMAKE_INSTALL_PREFIX=/usr for the multiarch folder")
endif()

set(CPACK_PACKAGE_NAME winlib)
set(CPACK_PACKAGE_VENDOR "winlib")
set(CPACK_PACKAGE_CONTACT "${WINLIB_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WINLIB_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${WINLIB_DEB_SOURCE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# What every package says of winlib below the summary (72 columns).
set(_about
    "winlib is a C and C++ library for programs in the classic PC text-mode\n"
    "style: windows on a screen of character and attribute cells, popup and\n"
    "pulldown menus, data-entry forms, a help viewer and the mouse driver\n"
    "calls, over an emulated PC shown on a terminal or run headless with key\n"
    "scripts. It comes with the runtime of the DOS compilers (conio.h, dos.h,\n"
    "bios.h) for ported programs.\n.\n")
string(CONCAT _about ${_about})

set(_run libwinlib${PROJECT_VERSION_MAJOR})
set(_dev libwinlib-dev)
if(BUILD_SHARED_LIBS)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL runtime dev)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${_run})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  # The shlibs file, and the ldconfig trigger as dh_makeshlibs gives it.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
  string(CONCAT CPACK_DEBIAN_RUNTIME_DESCRIPTION "${_about}"
         "This package holds the shared library.")
  set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${_dev})
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${_run} (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS ON)
  string(CONCAT CPACK_DEBIAN_DEV_DESCRIPTION "${_about}"
      "This package holds the headers, the link to the shared library, the DOS\n"
      "runtime's static library, the pkg-config files, the CMake package, the\n"
      "manual pages and the programs winhelpc (the help indexer) and\n"
      "winlib-shot (pictures of screen dumps).")
  set(_packages runtime:${_run} dev:${_dev})
  # CPack's own postinst and postrm call ldconfig beside the trigger: said so to lintian.
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/libwinlib1.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${_run}
          COMPONENT runtime)
else()
  set(CPACK_DEB_COMPONENT_INSTALL OFF)
  set(CPACK_DEBIAN_PACKAGE_NAME ${_dev})
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  # A program linking the static library links the C++ runtime, libpng, zlib and libtinfo too.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng-dev, zlib1g-dev, libncurses-dev")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    string(REGEX MATCH "^[0-9]+" _gcc ${CMAKE_CXX_COMPILER_VERSION})
    string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libstdc++-${_gcc}-dev | libstdc++-dev, ")
  endif()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_about}"
      "This package holds the static libraries, the headers, the pkg-config\n"
      "files, the CMake package, the manual pages and the programs winhelpc\n"
      "(the help indexer) and winlib-shot (pictures of screen dumps).")
  set(_packages dev:${_dev})
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkg-config, cmake")

# The copyright file and the changelog of each package, in its own doc folder.
find_program(WINLIB_GZIP gzip)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in
               ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
if(WINLIB_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
    COMMAND ${WINLIB_GZIP} -9nc ${PROJECT_BINARY_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog VERBATIM)
  add_custom_target(winlib_deb_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  foreach(p ${_packages})
    string(REPLACE ":" ";" p ${p})
    list(GET p 0 component)
    list(GET p 1 package)
    install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  endforeach()
endif()

find_program(WINLIB_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(WINLIB_FILE_PROGRAM file)
if(NOT (WINLIB_DPKG_SHLIBDEPS AND WINLIB_FILE_PROGRAM))
  # Without dpkg-shlibdeps (CPack reads the programs' type with `file`): named by hand.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
  set(_libs "libc6, libstdc++6, libgcc-s1")
  if(BUILD_SHARED_LIBS)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${_libs}")
    string(APPEND CPACK_DEBIAN_DEV_PACKAGE_DEPENDS ", ${_libs}")
  else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${_libs}")
  endif()
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
