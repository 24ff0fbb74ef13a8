# picture.cmake: what the pictures and recordings need: libpng and zlib, and the
# console fonts of the Debian package console-data, built into the library.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
target_link_libraries(winlib_objects PRIVATE PNG::PNG ZLIB::ZLIB)
target_link_libraries(winlib PUBLIC PNG::PNG ZLIB::ZLIB)
target_link_libraries(winlib_internal PUBLIC PNG::PNG ZLIB::ZLIB)

set(WINLIB_FONT_DIR /usr/share/consolefonts CACHE PATH "Where the console fonts are")
set(_winlib_fonts
    kFont8x16 default8x16.psf.gz
    kFont865_8x14 cp865-8x14.psf.gz
    kFont850_8x14 cp850-8x14.psf.gz
    kFont865_8x8 cp865-8x8.psf.gz
    kFont850_8x8 cp850-8x8.psf.gz)
set(_out ${PROJECT_BINARY_DIR}/generated/font_data.cpp)
set(_text "// Generated from the console fonts of ${WINLIB_FONT_DIR}; do not edit.\n")
string(APPEND _text "#include \"pc/picture/font_data.h\"\nnamespace pc::picture {\n")
set(_deps)
list(LENGTH _winlib_fonts _n)
math(EXPR _last "${_n} - 1")
foreach(i RANGE 0 ${_last} 2)
  math(EXPR j "${i} + 1")
  list(GET _winlib_fonts ${i} _var)
  list(GET _winlib_fonts ${j} _file)
  set(_path ${WINLIB_FONT_DIR}/${_file})
  if(NOT EXISTS ${_path})
    message(FATAL_ERROR "The console font ${_path} is missing: install the Debian package "
                        "console-data (apt-get install console-data), or set WINLIB_FONT_DIR.")
  endif()
  list(APPEND _deps ${_path})
  file(READ ${_path} _hex HEX)
  string(LENGTH "${_hex}" _len)
  math(EXPR _bytes "${_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _arr "${_hex}")
  string(APPEND _text "static const uint8_t ${_var}_bytes[] = {${_arr}};\n"
         "const EmbeddedFont ${_var} = {\"${_file}\", ${_var}_bytes, ${_bytes}};\n")
endforeach()
string(APPEND _text "} // namespace pc::picture\n")
file(WRITE ${_out}.tmp "${_text}")
file(COPY_FILE ${_out}.tmp ${_out} ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_deps})
target_sources(winlib_objects PRIVATE ${_out})
