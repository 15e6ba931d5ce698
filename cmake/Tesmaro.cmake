# The CI build fails on any compiler warning (scripts/test turns this on there), so that a new
# one cannot hide among others; local builds only print them.
option(TESMARO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${TESMARO_WARNINGS_AS_ERRORS})

# The warnings every target of the project compiles with: the areas, the program, the tests and
# their support, so that a test is held to the code it tests.
function(tesmaro_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# An area's files are included as "<area>/…" from a folder that holds only that area. Areas link
# the areas they name PRIVATE, so that folder reaches the files of the areas linking it and no
# further: a file that includes an area its own CMake file does not name does not compile.
function(tesmaro_include_root target area scope)
  set(include_root ${PROJECT_BINARY_DIR}/include-roots/${area})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${area} SYMBOLIC)
  target_include_directories(${target} ${scope} ${include_root})
endfunction()

# One static library per area, built from every source below src/<area>/.
# New files need no edit here: the globs pick them up on the next configure.
# The platform library compiles the precompiled header once; every other area reuses it.
# DEPS: the areas its files include, directly or through another area's header (linked PRIVATE);
# LIBS: outside libraries, which the area's own headers may show to its users (linked PUBLIC).
function(tesmaro_area area)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(target tesmaro_${area})
  tesmaro_unity_order(sources ${sources})
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TESMARO_AREA_UNITY_BATCH_SIZE})
  tesmaro_include_root(${target} ${area} PUBLIC)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} PUBLIC ${ARG_LIBS})
  set_property(TARGET ${target} PROPERTY TESMARO_AREAS ${ARG_DEPS})
  if(area STREQUAL "platform")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/Pch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM tesmaro_platform)
  endif()
  tesmaro_warnings(${target})
  tesmaro_pch_check(${target})
  tesmaro_moc_without_pch(${target})
endfunction()

# Links a target that is no area (a test executable, the tests' support, a benchmark) to the given
# libraries and to every area those reach, so that it may include what their files include.
function(tesmaro_link_areas target scope)
  set(linked)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending library)
    if(library IN_LIST linked)
      continue()
    endif()
    list(APPEND linked ${library})
    if(TARGET ${library})
      get_target_property(areas ${library} TESMARO_AREAS)
      if(areas)
        list(APPEND pending ${areas})
      endif()
    endif()
  endwhile()
  target_link_libraries(${target} ${scope} ${linked})
endfunction()

# Which project files reach each core header (the database layer, the grid, Money) through their
# includes, direct or not, as global properties tesmaro_users_<core>; worked out once a configure.
function(tesmaro_core_header_users)
  get_property(done GLOBAL PROPERTY tesmaro_core_users_done)
  if(done)
    return()
  endif()
  set(src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE files ${src}/*.h ${src}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines ENCODING UTF-8 REGEX "^#include \"")
    get_filename_component(here "${file}" DIRECTORY)
    set(includes)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS "${src}/${included}")
        list(APPEND includes "${src}/${included}")
      elseif(EXISTS "${here}/${included}")
        list(APPEND includes "${here}/${included}")
      endif()
    endforeach()
    set("includes_${file}" "${includes}")
  endforeach()
  foreach(core Db FlexGrid Money)
    set(header ${src}/platform/${core}.h)
    if(core STREQUAL "Db")
      set(header ${src}/platform/db/Db.h)
    endif()
    set("reaches_${header}" 1)
    set(users)
    set(changed TRUE)
    while(changed)
      set(changed FALSE)
      foreach(file IN LISTS files)
        if(NOT DEFINED "reaches_${file}")
          foreach(included IN LISTS "includes_${file}")
            if(DEFINED "reaches_${included}")
              set("reaches_${file}" 1)
              list(APPEND users "${file}")
              set(changed TRUE)
              break()
            endif()
          endforeach()
        endif()
      endforeach()
    endwhile()
    foreach(file IN LISTS files)
      unset("reaches_${file}")
    endforeach()
    set_property(GLOBAL PROPERTY tesmaro_users_${core} ${users})
  endforeach()
  set_property(GLOBAL PROPERTY tesmaro_core_users_done TRUE)
endfunction()

# Unity batches take a target's sources in order. The sources are ordered by whether they reach
# the database layer, the grid and Money (in Gray-code order of those three, so that each header's
# users lie in at most two runs), and an edit to one of them rebuilds the batches of its users
# rather than nearly every batch of the area. A source whose includes change keeps its place until
# the next configure, which costs only speed.
function(tesmaro_unity_order out)
  tesmaro_core_header_users()
  get_property(db_users GLOBAL PROPERTY tesmaro_users_Db)
  get_property(grid_users GLOBAL PROPERTY tesmaro_users_FlexGrid)
  get_property(money_users GLOBAL PROPERTY tesmaro_users_Money)
  # Db, grid, Money: 100 101 111 110 010 011 001 000
  foreach(code 100 101 111 110 010 011 001 000)
    set(run_${code})
  endforeach()
  foreach(source IN LISTS ARGN)
    set(code)
    foreach(users IN ITEMS db_users grid_users money_users)
      if("${source}" IN_LIST ${users})
        string(APPEND code 1)
      else()
        string(APPEND code 0)
      endif()
    endforeach()
    list(APPEND run_${code} "${source}")
  endforeach()
  set(ordered)
  foreach(code 100 101 111 110 010 011 001 000)
    list(APPEND ordered ${run_${code}})
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# The longest a test may run before its process stops it as hung (TestMain.cpp).
set(TESMARO_TEST_TIMEOUT 300 CACHE STRING "Seconds a test may run under ctest")

# One test executable per area: every tests/<area>/*.cpp plus the shared support code, whose
# precompiled header (with GoogleTest's) they all reuse.
function(tesmaro_tests area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return() # an area whose tests are still to come
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tesmaro_test_support GTest::gmock Qt6::Test)
  tesmaro_link_areas(${target} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${target} REUSE_FROM tesmaro_test_support)
  tesmaro_warnings(${target})
  tesmaro_pch_check(${target})
  tesmaro_moc_without_pch(${target})
  # One ctest test per test suite, listed when ctest starts (cmake/TestSuites.cmake), which keeps
  # running every test binary out of the build.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  set(TEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
  set(TEST_AREA ${area})
  set(TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(TEST_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
  set(TEST_TIMEOUT ${TESMARO_TEST_TIMEOUT})
  set(TEST_CMAKE [==[${CMAKE_COMMAND}]==])
  set(TEST_SETTINGS [==[${include_file}]==])
  include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The moc output of a target without Q_OBJECT classes is an empty file, which would still load the
# whole precompiled header; moc output includes what it needs itself.
function(tesmaro_moc_without_pch target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A reused precompiled header that does not fit a target's options is skipped without a word,
# and the build silently becomes slow: say so instead.
function(tesmaro_pch_check target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()
