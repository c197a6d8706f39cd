# kt_library(name SOURCES... DEPS...): one static library per directory group.
# Every game library is also collected into KT_GAME_LIBS for the shared library.
set(KT_GAME_LIBS "" CACHE INTERNAL "")
function(kt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} kt_deps)
  set(KT_GAME_LIBS ${KT_GAME_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# kt_glob_library(name DIRS... DEPS...): the same, with the sources of the directories.
function(kt_glob_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # An empty group still gives a target, so others can link it before it has code.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  kt_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# kt_test(name SOURCES... DEPS...): a GoogleTest executable; each test runs in a fresh process.
function(kt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # A test links the game as the one shared library, not its archives: fifty-odd test programs
  # each holding a sanitized copy of the whole game filled the disk. One copy also keeps one
  # set of the engine's singletons.
  set(deps "")
  foreach(dep IN LISTS ARG_DEPS)
    if(dep IN_LIST KT_GAME_LIBS OR dep STREQUAL "kt_classes")
      set(dep ktgame)
    endif()
    list(APPEND deps ${dep})
  endforeach()
  list(REMOVE_DUPLICATES deps)
  target_link_libraries(${name} PRIVATE ${deps} kt_deps kt_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TZ=UTC;KT_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kt_glob_test(name DEPS...): a test executable of every *_test.cpp in this directory.
function(kt_glob_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(sources)
    kt_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()
