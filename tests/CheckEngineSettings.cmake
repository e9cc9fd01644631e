cmake_minimum_required(VERSION 3.25)
# Checks that the design engine reads the settings through EngineSettings alone:
#   cmake -DSOURCE_DIR=<tree> -P CheckEngineSettings.cmake
#
# The sources of src/engine and the engineering laws the engine calls (engdata's material and
# core data) must not name the settings record (ctx.Settings, SettingsRecord): a setting they
# read is a member of EngineSettings (engdata/EngineSettings.h), and so counts among what a
# design is made for. Comments are not read.
file(GLOB sources ${SOURCE_DIR}/src/engine/*.cpp ${SOURCE_DIR}/src/engine/*.h)
foreach(law Material CoreData)
  foreach(ext cpp h)
    if(EXISTS ${SOURCE_DIR}/src/engdata/${law}.${ext})
      list(APPEND sources ${SOURCE_DIR}/src/engdata/${law}.${ext})
    endif()
  endforeach()
endforeach()
if(NOT sources)
  message(FATAL_ERROR "No engine sources under ${SOURCE_DIR}")
endif()

set(bad "")
foreach(source ${sources})
  file(STRINGS ${source} lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "[.>]Settings[^A-Za-z0-9_]|[.>]Settings$|SettingsRecord")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
      list(APPEND bad "${rel}:${n}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "The engine reads the settings record beside EngineSettings:\n  ${text}")
endif()
