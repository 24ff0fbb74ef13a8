# The build settings of winlib's own targets: warnings as errors, the sanitizers when
# asked for, and the include folders of the source tree. They are put on each target
# defined under winlib's folder, never set for the whole build, so that a project
# that adds winlib with add_subdirectory compiles its own code with its own flags.

# The public headers are named <winlib/NAME.h> from include/ (the generated version
# header from the build's include/), the private ones by their folder under lib/
# ("pc/machine.h").
set(WINLIB_TREE_INCLUDES
  ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/include ${PROJECT_SOURCE_DIR}/lib)

set(WINLIB_WARNING_FLAGS -Wall -Wextra -Werror)
set(WINLIB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
set(WINLIB_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)

# Applies the settings to one target.
function(winlib_own_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${WINLIB_WARNING_FLAGS})
  target_include_directories(${target} PRIVATE ${WINLIB_TREE_INCLUDES})
  if(WINLIB_SANITIZE)
    target_compile_options(${target} PRIVATE ${WINLIB_SANITIZER_FLAGS})
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_link_options(${target} PRIVATE ${WINLIB_SANITIZER_LINK_FLAGS})
    endif()
  endif()
endfunction()

# Applies the settings to every target defined in `dir` and the folders below it.
function(winlib_own_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    winlib_own_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    winlib_own_targets(${subdir})
  endforeach()
endfunction()
