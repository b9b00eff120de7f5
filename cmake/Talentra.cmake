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

find_package(Threads REQUIRED)

# The program's layers, lowest first. The library of a layer may use only the layers before
# it; a layer above calls down directly, a layer below calls up only through an interface
# that the upper layer implements and the application object wires at start-up.
set(TALENTRA_LAYERS platform core stores processing controls grid preview archive options mainwnd)

# One layer's library, declared by src/<layer>/CMakeLists.txt:
#   talentra_subsystem(<layer> USES <lower layers...> [LIBS <PUBLIC|PRIVATE> <libraries...>])
# The library tl_<layer> is built from every source below the folder; USES names the lower
# layers it calls (linked PUBLIC, so what they use comes along), LIBS the other libraries.
# A folder without .cpp files builds no library yet; a layer that uses it then gets nothing
# from it.
function(talentra_subsystem layer)
  cmake_parse_arguments(ARG "" "" "USES;LIBS" ${ARGN})
  list(FIND TALENTRA_LAYERS ${layer} at)
  if(at LESS 0)
    message(FATAL_ERROR "src/${layer}: not a layer; add it to TALENTRA_LAYERS in cmake/Talentra.cmake")
  endif()
  set(deps)
  # What the layer may include: the layers it uses and what they use in turn (as they link).
  set(reach)
  foreach(dep IN LISTS ARG_USES)
    list(FIND TALENTRA_LAYERS ${dep} depAt)
    if(depAt LESS 0 OR NOT depAt LESS at)
      message(FATAL_ERROR "src/${layer} may not use ${dep}: only the layers before it "
                          "(${TALENTRA_LAYERS}). Call upwards through an interface instead.")
    endif()
    if(TARGET tl_${dep})
      list(APPEND deps tl_${dep})
    endif()
    get_property(depReach GLOBAL PROPERTY TALENTRA_REACH_${dep})
    list(APPEND reach ${dep} ${depReach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY TALENTRA_REACH_${layer} ${reach})

  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()

  add_library(tl_${layer} STATIC ${srcs})
  talentra_layer_props(tl_${layer})
  target_link_libraries(tl_${layer} PUBLIC ${deps})
  if(ARG_LIBS)
    target_link_libraries(tl_${layer} ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TALENTRA_SUBSYSTEM_TARGETS tl_${layer})

  # The link check: all of the layer's objects, whether a program uses them or not, linked
  # with only what the layer declares. A call into a layer it may not use fails here.
  add_executable(tl_${layer}_linkcheck ${CMAKE_SOURCE_DIR}/cmake/LinkCheck.cpp)
  set_target_properties(tl_${layer}_linkcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
  target_link_libraries(tl_${layer}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tl_${layer}>")
endfunction()

function(talentra_layer_props target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/libs
                                              ${CMAKE_SOURCE_DIR}/drivers)
  set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src/res)
  target_precompile_headers(${target} REUSE_FROM tl_pch)
endfunction()

# Precompiled headers: the Qt and standard headers most of our sources include. Parsing them
# is about half of a layer source's compile. They are compiled once, by tl_pch with the layers'
# flags, and every layer and the composition root reuse that copy (a copy is some 200 MB);
# the test programs share one of their own that adds the test frameworks (tests/). Under
# ccache a compile that uses them is cached only with the sloppiness the presets' launcher
# sets (pch_defines,time_macros). No application header: each defines qApp as a cast to its
# own class, which a source run under a plainer application must not get unasked.
set(TALENTRA_PCH_HEADERS
  <QByteArray> <QComboBox> <QDialog> <QDir> <QFile> <QFileInfo> <QFont>
  <QHash> <QKeyEvent> <QLabel> <QLineEdit> <QList> <QMap> <QMenu> <QMessageBox> <QMouseEvent>
  <QObject> <QPainter> <QPixmap> <QPointer> <QPushButton> <QString> <QStringList> <QStyle>
  <QThread> <QTimer> <QUrl> <QVariant> <QWidget>
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <mutex> <optional> <vector>)
add_library(tl_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/Pch.cpp)
set_target_properties(tl_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(tl_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
target_precompile_headers(tl_pch PRIVATE ${TALENTRA_PCH_HEADERS})

# Every layer in order: src/<layer>/CMakeLists.txt declares it. Sources in a folder of src/
# that no declaration covers stop the configuration, so nothing builds outside the layers.
function(talentra_add_layers)
  foreach(layer IN LISTS TALENTRA_LAYERS)
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${layer}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/src/${layer})
    endif()
  endforeach()
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*.cpp)
  foreach(f IN LISTS all)
    string(REGEX REPLACE "/.*" "" top ${f})
    if(top STREQUAL "app")
      continue()
    endif()
    if(NOT top IN_LIST TALENTRA_LAYERS OR NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${top}/CMakeLists.txt)
      message(FATAL_ERROR "src/${f}: its folder declares no layer. Give src/${top} a CMakeLists.txt "
                          "with talentra_subsystem(${top} USES ...) (README, Architecture).")
    endif()
  endforeach()
endfunction()

# The composition root, declared by src/app/CMakeLists.txt: the application object's files
# (every source of the folder but the program's main.cpp), the top of the build. It links
# every layer and wires the interfaces through which lower layers call upper ones.
function(talentra_composition_root name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  list(REMOVE_ITEM srcs ${dir}/main.cpp)
  get_property(targets GLOBAL PROPERTY TALENTRA_SUBSYSTEM_TARGETS)
  # Highest first: a lower layer's call into a higher one stays unresolved in the program too.
  list(REVERSE targets)
  add_library(${name} STATIC ${srcs})
  talentra_layer_props(${name})
  target_link_libraries(${name} PUBLIC ${targets})
  set_property(GLOBAL PROPERTY TALENTRA_REACH_app ${TALENTRA_LAYERS})
  talentra_include_check()
endfunction()

# The include check (tl_includecheck, part of every build): every #include "<folder>/..." of a
# source under src/ names its own folder, a layer its layer uses (directly or through the
# layers it uses) or a folder that is no layer (res/, libs/, drivers/). The link check cannot
# see an upward include of a header that only declares types or defines inline code.
function(talentra_include_check)
  set(map ${CMAKE_BINARY_DIR}/includecheck/layers.cmake)
  set(text "set(TALENTRA_CHECKED ${TALENTRA_LAYERS} app)\n")
  foreach(layer IN LISTS TALENTRA_LAYERS ITEMS app)
    get_property(reach GLOBAL PROPERTY TALENTRA_REACH_${layer})
    string(APPEND text "set(TALENTRA_REACH_${layer} ${reach})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${map} CONTENT "${text}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(stamp ${CMAKE_BINARY_DIR}/includecheck/passed.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${CMAKE_SOURCE_DIR}/src -DMAP=${map}
            -P ${CMAKE_SOURCE_DIR}/cmake/IncludeCheck.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/IncludeCheck.cmake ${map} ${srcs}
    COMMENT "Checking that each layer includes only the layers it uses"
    VERBATIM)
  add_custom_target(tl_includecheck ALL DEPENDS ${stamp})
endfunction()

# The layers before <layer> that have a library (what a program may link without <layer>).
function(talentra_layers_below out layer)
  set(result)
  foreach(l IN LISTS TALENTRA_LAYERS)
    if(l STREQUAL layer)
      break()
    endif()
    if(TARGET tl_${l})
      list(APPEND result tl_${l})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# One of the program's shared libraries: <Name>.so in the program folder.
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
