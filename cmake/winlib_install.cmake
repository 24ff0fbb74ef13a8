# Install rules, the CMake package and the pkg-config files. Every library and program
# winlib installs goes through these functions, so a new one is a few lines:
#   winlib_public_headers(winlib ${PROJECT_SOURCE_DIR}/include/winlib/NAME.h)
#   winlib_install_library(winlib_dos PC_NAME winlib-dos PC_DESCRIPTION "..." PC_REQUIRES winlib)
#   winlib_install_program(winlib-shot)
# Libraries take the export name without their "winlib_" prefix (winlib::dos). With
# WINLIB_INSTALL off the install functions do nothing, so callers need no test.

include(CMakePackageConfigHelpers)

set(WINLIB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/winlib)
set(WINLIB_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# Makes `headers` (absolute paths, each in a folder winlib/) the public headers of
# `target`: its users find them as <winlib/NAME.h> from include/ of the source tree
# (the build's include/ for generated ones), and they are installed the same way.
function(winlib_public_headers target)
  set_property(TARGET ${target} APPEND PROPERTY WINLIB_HEADERS ${ARGN})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${WINLIB_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()

# The generated header `name` holding the version macros, a public header of winlib.
function(winlib_version_header name)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/winlib_version.h.in
                 ${WINLIB_INCLUDE_DIR}/winlib/${name} @ONLY)
  winlib_public_headers(winlib ${WINLIB_INCLUDE_DIR}/winlib/${name})
endfunction()

# The path from `from` up to the prefix, both relative to the prefix ("../..").
function(winlib_path_up from out)
  set(up "")
  string(REPLACE "/" ";" parts "${from}")
  foreach(part ${parts})
    string(APPEND up "/..")
  endforeach()
  string(SUBSTRING "${up}" 1 -1 up)
  set(${out} ${up} PARENT_SCOPE)
endfunction()

# Installs library `target` with its public headers, exports it as winlib::NAME and
# writes its pkg-config file PC_NAME.pc (PC_CFLAGS and PC_LIBS: what its users need
# beyond the include folder and the library itself). A static library lists what it needs from
# the C++ runtime in Libs, so that a C program links it with a plain cc.
function(winlib_install_library target)
  if(NOT WINLIB_INSTALL)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PC_NAME;PC_DESCRIPTION;PC_REQUIRES;EXPORT_NAME;PC_CFLAGS;PC_LIBS" "PC_LIBS_PRIVATE" ${ARGN})
  if(NOT ARG_EXPORT_NAME)
    string(REGEX REPLACE "^winlib_" "" ARG_EXPORT_NAME ${target})
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME})
  # The shared library itself is the run-time part (the Debian package libwinlib1);
  # its link name and everything else is for development (libwinlib-dev).
  install(TARGETS ${target} EXPORT winlibTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  get_target_property(headers ${target} WINLIB_HEADERS)
  if(headers)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/winlib)
  endif()

  get_target_property(type ${target} TYPE)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(runtime_libs "-lstdc++ -lm")
  # PC_LIBS_PRIVATE: the libraries the library itself is built on, as link names
  # ("png16"), for `pkg-config --static --libs`. They are not Requires.private:
  # pkg-config gives those packages' Cflags to every user.
  set(private "")
  foreach(lib IN LISTS ARG_PC_LIBS_PRIVATE)
    string(APPEND private " -l${lib}")
  endforeach()
  string(STRIP "${private}" private)
  if(type STREQUAL "STATIC_LIBRARY")
    set(PC_LIBS "-l${output_name} ${ARG_PC_LIBS} ${runtime_libs}")
    set(PC_LIBS_PRIVATE "${private}")
  else()
    set(PC_LIBS "-l${output_name} ${ARG_PC_LIBS}")
    set(PC_LIBS_PRIVATE "${private} ${runtime_libs}")
  endif()
  set(PC_NAME ${ARG_PC_NAME})
  set(PC_DESCRIPTION ${ARG_PC_DESCRIPTION})
  set(PC_REQUIRES "${ARG_PC_REQUIRES}")
  set(PC_REQUIRES_PRIVATE "")
  set(PC_CFLAGS ${ARG_PC_CFLAGS})
  # The prefix is found from the file's own place, so an unpacked or moved tree works.
  if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
    set(PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  else()
    winlib_path_up(${CMAKE_INSTALL_LIBDIR}/pkgconfig up)
    set(PC_PREFIX "\${pcfiledir}/${up}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/winlib.pc.in
                 ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Installs program `target`, exported as winlib::TARGET for use in custom commands.
function(winlib_install_program target)
  if(NOT WINLIB_INSTALL)
    return()
  endif()
  install(TARGETS ${target} EXPORT winlibTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The CMake package: find_package(winlib CONFIG) gives every exported target.
function(winlib_install_package)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/winlibConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/winlibConfig.cmake INSTALL_DESTINATION ${WINLIB_CMAKE_DIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/winlibConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cmake/winlibConfig.cmake
                ${PROJECT_BINARY_DIR}/cmake/winlibConfigVersion.cmake
          DESTINATION ${WINLIB_CMAKE_DIR})
  install(EXPORT winlibTargets NAMESPACE winlib:: FILE winlibTargets.cmake
          DESTINATION ${WINLIB_CMAKE_DIR})
endfunction()
