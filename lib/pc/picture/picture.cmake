# picture.cmake: what the pictures and recordings need: libpng and zlib. The console
# fonts are read at run time (WINLIB_FONT, or the system's console font folders).
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
target_link_libraries(winlib_objects PRIVATE PNG::PNG ZLIB::ZLIB)
target_link_libraries(winlib PRIVATE PNG::PNG ZLIB::ZLIB) # their headers stay inside
target_link_libraries(winlib_internal PUBLIC PNG::PNG ZLIB::ZLIB)
