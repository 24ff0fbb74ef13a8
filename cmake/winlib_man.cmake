# winlib_man.cmake: the manual pages as they are installed: every page of man/
# compressed (gzip -9n, so the bytes do not depend on the build's time), and beside
# the section 3 pages a link page (".so") for every call a page's SYNOPSIS
# declares, so `man wn_open` finds the page that describes it. The DOS runtime's
# calls share their names with C library calls (sleep, random, getpass), so their
# link pages are in section 3dos: `man 3dos sleep`, and `man clrscr` as usual.
# The tree is ${PROJECT_BINARY_DIR}/man (manN/ folders), installed as it is.

set(WINLIB_MAN_TREE ${PROJECT_BINARY_DIR}/man)

# The calls that the SYNOPSIS section of the page text `text` declares.
function(winlib_man_calls text out)
  string(FIND "${text}" ".SH SYNOPSIS" from)
  if(from LESS 0)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  # From its heading to the next one (or the end).
  math(EXPR from "${from} + 4")
  string(SUBSTRING "${text}" ${from} -1 synopsis)
  string(FIND "${synopsis}" "\n.SH " to)
  string(SUBSTRING "${synopsis}" 0 ${to} synopsis)
  string(REGEX MATCHALL "[ *][a-z_][a-z0-9_]*\\(" found "${synopsis}")
  set(calls "")
  foreach(f ${found})
    string(REGEX REPLACE "^[ *]([a-z_][a-z0-9_]*)\\($" "\\1" name "${f}")
    list(APPEND calls ${name})
  endforeach()
  list(REMOVE_DUPLICATES calls)
  set(${out} ${calls} PARENT_SCOPE)
endfunction()

function(winlib_man_pages dir)
  find_program(WINLIB_GZIP gzip)
  file(GLOB pages CONFIGURE_DEPENDS ${dir}/*.[1-8])
  set(outputs "")
  set(links_dir ${PROJECT_BINARY_DIR}/man-links)
  file(MAKE_DIRECTORY ${links_dir})
  foreach(page ${pages})
    get_filename_component(file ${page} NAME)
    get_filename_component(base ${page} NAME_WE)
    string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${page})
    set(sources ${page})
    set(targets ${file})
    if(section STREQUAL "3")
      file(READ ${page} text)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
      winlib_man_calls("${text}" calls)
      set(ext 3)
      if(base STREQUAL "winlib_dos")
        set(ext 3dos)
      endif()
      foreach(call ${calls})
        set(link ${links_dir}/${call}.${ext})
        file(CONFIGURE OUTPUT ${link} CONTENT ".so man3/${file}\n")
        list(APPEND sources ${link})
        list(APPEND targets ${call}.${ext})
      endforeach()
    endif()
    set(out_dir ${WINLIB_MAN_TREE}/man${section})
    foreach(src target IN ZIP_LISTS sources targets)
      if(WINLIB_GZIP)
        set(out ${out_dir}/${target}.gz)
        add_custom_command(OUTPUT ${out}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
          COMMAND ${WINLIB_GZIP} -9nc ${src} > ${out}
          DEPENDS ${src} VERBATIM)
      else()
        set(out ${out_dir}/${target})
        add_custom_command(OUTPUT ${out}
          COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
          DEPENDS ${src} VERBATIM)
      endif()
      list(APPEND outputs ${out})
    endforeach()
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${outputs})
  if(WINLIB_INSTALL)
    install(DIRECTORY ${WINLIB_MAN_TREE}/ DESTINATION ${CMAKE_INSTALL_MANDIR})
  endif()
endfunction()
