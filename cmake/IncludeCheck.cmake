# The include check (cmake -DSRC_DIR=<src> -DMAP=<layers.cmake> -P IncludeCheck.cmake): fails
# when a source under src/<layer>/ includes a header of a layer that <layer> does not use.
# MAP sets TALENTRA_CHECKED (the layers and app) and TALENTRA_REACH_<layer> (what each may
# include besides itself); folders that are no layer (res/, libs/, drivers/) pass.
cmake_minimum_required(VERSION 3.25)
include(${MAP})

file(GLOB_RECURSE srcs RELATIVE ${SRC_DIR} ${SRC_DIR}/*.cpp ${SRC_DIR}/*.h)
list(SORT srcs)
set(faults)
foreach(rel IN LISTS srcs)
  string(REGEX MATCH "^[^/]+" layer ${rel})
  if(NOT layer IN_LIST TALENTRA_CHECKED)
    continue()
  endif()
  file(STRINGS ${SRC_DIR}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*([A-Za-z0-9_]+)/([^\">]*)")
      continue()
    endif()
    set(used ${CMAKE_MATCH_2})
    set(header ${CMAKE_MATCH_2}/${CMAKE_MATCH_3})
    if(used STREQUAL layer OR NOT used IN_LIST TALENTRA_CHECKED OR used IN_LIST TALENTRA_REACH_${layer})
      continue()
    endif()
    set(uses "${TALENTRA_REACH_${layer}}")
    if(NOT uses)
      set(uses "no other layer")
    endif()
    string(REPLACE ";" ", " uses "${uses}")
    list(APPEND faults "src/${rel}: includes ${header}, but ${layer} uses only ${uses}")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A layer includes a header of a layer it does not use (USES in its "
                      "CMakeLists.txt); call upwards through an interface that the composition "
                      "root wires (README, Architecture):\n  ${text}")
endif()
