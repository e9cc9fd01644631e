# Small helpers shared by the folders' CMakeLists.

# kolvar_library(NAME SOURCES ... LIBS ...) : one static library of a layer.
function(kolvar_library name)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${K_LIBS})
endfunction()

# kolvar_test(NAME SOURCES ... LIBS ...) : one GoogleTest program run through CTest.
# Tests find the staged program folder through KOLVAR_STAGE_DIR and their fixtures
# through KOLVAR_TEST_DATA; they never write into either (see tests/support).
function(kolvar_test name)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} kolvar_testsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KOLVAR_STAGE_DIR="${KOLVAR_STAGE_DIR}"
    KOLVAR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    KOLVAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/data/offscreen-screen.json")
endfunction()

# kolvar_used_libs(FOLDER CORE_OUT UI_OUT) : the libraries of the folders FOLDER uses by its row
# of cmake/Layers.cmake. CORE_OUT gets kolvar_<used> of each used folder; UI_OUT gets the
# kolvar_<used>_ui of those that have a ui/ library. Used folders come first in the layer
# order, so their targets exist already.
function(kolvar_used_libs folder core_out ui_out)
  string(REPLACE "/" "_" key "${folder}")
  set(core "")
  set(ui "")
  foreach(used ${KOLVAR_USES_${key}})
    if(TARGET kolvar_${used})
      list(APPEND core kolvar_${used})
    endif()
    if(TARGET kolvar_${used}_ui)
      list(APPEND ui kolvar_${used}_ui)
    endif()
  endforeach()
  set(${core_out} ${core} PARENT_SCOPE)
  set(${ui_out} ${ui} PARENT_SCOPE)
endfunction()

# kolvar_layer(NAME [LIBS ...]) : the static libraries of one source folder.
# Files directly in the folder (and in its subfolders other than ui/) form the Qt-free
# library kolvar_<name>; files under ui/ form kolvar_<name>_ui, which may use Qt. Both link
# what the folder's row of cmake/Layers.cmake names (the ui/ library also the used folders'
# ui/ libraries); LIBS adds outside libraries (SQLite, the dynamic loader).
function(kolvar_layer name)
  cmake_parse_arguments(K "" "" "LIBS" ${ARGN})
  kolvar_used_libs(${name} used_core used_ui)
  file(GLOB_RECURSE core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER core_src EXCLUDE REGEX "/ui/")
  if(core_src)
    kolvar_library(kolvar_${name} SOURCES ${core_src} LIBS ${used_core} ${K_LIBS})
  endif()
  file(GLOB_RECURSE ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui_src)
    if(core_src)
      set(ui_libs kolvar_${name})
    else()
      set(ui_libs ${used_core} ${K_LIBS})
    endif()
    kolvar_library(kolvar_${name}_ui SOURCES ${ui_src} LIBS ${ui_libs} ${used_ui} Qt6::Widgets Qt6::PrintSupport)
    set_target_properties(kolvar_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()
