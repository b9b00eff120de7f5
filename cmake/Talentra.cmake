# Build helpers shared by every folder of the project.

# add_subdirectory for every child of <dir> that has its own CMakeLists.txt.
function(talentra_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Qt and system libraries every part of the program may use.
function(talentra_common_deps target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/libs
                                              ${CMAKE_SOURCE_DIR}/drivers)
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
                                         Qt6::WebEngineWidgets PkgConfig::SQLITE3 ${CMAKE_DL_LIBS} Threads::Threads)
endfunction()
find_package(Threads REQUIRED)

# src/<sub>: one static library tl_<sub> from every source below it.
function(talentra_subsystem sub)
  set(dir ${CMAKE_SOURCE_DIR}/src/${sub})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/CMakeLists.txt$")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    return()
  endif()
  add_library(tl_${sub} STATIC ${srcs})
  talentra_common_deps(tl_${sub})
  set_target_properties(tl_${sub} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src/res)
  # Extra link needs of a subsystem (libraries bound at load time, system libraries).
  if(EXISTS ${dir}/Link.cmake)
    include(${dir}/Link.cmake)
  endif()
  set_property(GLOBAL APPEND PROPERTY TALENTRA_SUBSYSTEM_TARGETS tl_${sub})
endfunction()

# talentra_all: every subsystem library. Subsystems call one another both ways (the
# application object owns the windows, the windows call the business logic), so the
# static libraries are linked as one group.
function(talentra_link_all)
  get_property(targets GLOBAL PROPERTY TALENTRA_SUBSYSTEM_TARGETS)
  add_library(talentra_all INTERFACE)
  target_link_libraries(talentra_all INTERFACE "$<LINK_GROUP:RESCAN,${targets}>")
  foreach(t IN LISTS targets)
    target_link_libraries(talentra_all INTERFACE $<TARGET_PROPERTY:${t},INTERFACE_LINK_LIBRARIES>)
    target_include_directories(talentra_all INTERFACE $<TARGET_PROPERTY:${t},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# A library of ours that stands in for one of the maker's: <Name>.so in the program folder.
function(talentra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${name}
                        LIBRARY_OUTPUT_DIRECTORY ${TALENTRA_BIN_DIR}
                        BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN"
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/libs)
  add_dependencies(talentra_runtime ${name})
endfunction()

# A plug-in driver: <Name>.<ext> (ext prd, ppd or epn) in the program folder.
function(talentra_driver name ext)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".${ext}" OUTPUT_NAME ${name}
                        LIBRARY_OUTPUT_DIRECTORY ${TALENTRA_BIN_DIR}
                        BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN"
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/libs ${CMAKE_SOURCE_DIR}/drivers)
  target_link_libraries(${name} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  talentra_unloadable(${name})
  add_dependencies(talentra_runtime ${name})
  # The driver's icon, when it has one, lies beside it.
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/${name}.${ext}.png)
  if(EXISTS ${icon})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon} ${TALENTRA_BIN_DIR}/${name}.${ext}.png)
  endif()
endfunction()

# No unique symbols (a GNU extension): a released driver is really unloaded.
function(talentra_unloadable name)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

# A library or driver that only the tests use; built into the program folder's test/ folder
# so the real program never finds it.
function(talentra_test_module name suffix)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "${suffix}" OUTPUT_NAME ${name}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/libs
                             ${CMAKE_SOURCE_DIR}/drivers)
  target_link_libraries(${name} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  talentra_unloadable(${name})
endfunction()
