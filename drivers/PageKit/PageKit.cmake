# A sample page-parser driver on the shared page kit: <Name>.ppd from its own sources plus
# the kit's entry points and its reader of our page layout (LAYOUT.md).
pkg_check_modules(TL_PAGEKIT_XML REQUIRED IMPORTED_TARGET libxml-2.0)
function(talentra_page_driver name)
  talentra_driver(${name} ppd SOURCES ${ARGN}
    ${CMAKE_SOURCE_DIR}/drivers/PageKit/PageDoc.cpp
    ${CMAKE_SOURCE_DIR}/drivers/PageKit/PageExports.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Win1252.cpp)
  target_link_libraries(${name} PRIVATE PkgConfig::TL_PAGEKIT_XML)
endfunction()
