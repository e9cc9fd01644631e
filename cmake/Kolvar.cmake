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

# kolvar_layer(NAME LIBS ... [UI_LIBS ...]) : the static libraries of one source folder.
# Files directly in the folder (and in its subfolders other than ui/) form the Qt-free
# library kolvar_<name>; files under ui/ form kolvar_<name>_ui, which may use Qt.
function(kolvar_layer name)
  cmake_parse_arguments(K "" "" "LIBS;UI_LIBS" ${ARGN})
  file(GLOB_RECURSE core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER core_src EXCLUDE REGEX "/ui/")
  if(core_src)
    kolvar_library(kolvar_${name} SOURCES ${core_src} LIBS ${K_LIBS})
  endif()
  file(GLOB_RECURSE ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui_src)
    set(ui_libs ${K_UI_LIBS})
    if(core_src)
      list(PREPEND ui_libs kolvar_${name})
    endif()
    kolvar_library(kolvar_${name}_ui SOURCES ${ui_src} LIBS ${ui_libs} Qt6::Widgets Qt6::PrintSupport)
    set_target_properties(kolvar_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()
