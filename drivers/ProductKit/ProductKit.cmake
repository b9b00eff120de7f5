# A sample destination driver on the shared product-driver kit: <Name>.prd from its own
# sources plus the kit's entry points (and the program's watched start of the desktop's opener).
function(talentra_product_driver name)
  talentra_driver(${name} prd SOURCES ${ARGN}
    ${CMAKE_SOURCE_DIR}/drivers/ProductKit/ProductDriver.cpp
    ${CMAKE_SOURCE_DIR}/drivers/ProductKit/ProductExports.cpp
    ${CMAKE_SOURCE_DIR}/src/core/DskOpnr.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/IniFile.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Paths.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Waiter.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Win1252.cpp)
endfunction()
