# One static library per area, built from every source below src/<area>/.
# New files need no edit here: the globs pick them up on the next configure.
# The platform library compiles the precompiled header once; every other area reuses it.
function(tesmaro_area area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(target tesmaro_${area})
  tesmaro_unity_order(sources ${sources})
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TESMARO_AREA_UNITY_BATCH_SIZE})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(area STREQUAL "platform")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/Pch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM tesmaro_platform)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  tesmaro_pch_check(${target})
  tesmaro_moc_without_pch(${target})
endfunction()

# Unity batches take a target's sources in order. The sources that include the database layer
# come first and those that include the grid next, so that an edit to either header rebuilds the
# batches of the files using it rather than nearly every batch of the area. A source whose
# includes change keeps its place until the next configure, which costs only speed.
function(tesmaro_unity_order out)
  set(db_users)
  set(grid_users)
  set(others)
  foreach(source IN LISTS ARGN)
    set(includes)
    if(source MATCHES "\\.cpp$")
      file(STRINGS "${source}" includes REGEX "^#include \"platform/(db/Db|FlexGrid)\\.h\"")
    endif()
    if(includes MATCHES "db/Db\\.h")
      list(APPEND db_users "${source}")
    elseif(includes MATCHES "FlexGrid\\.h")
      list(APPEND grid_users "${source}")
    else()
      list(APPEND others "${source}")
    endif()
  endforeach()
  set(${out} ${db_users} ${grid_users} ${others} PARENT_SCOPE)
endfunction()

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
  target_link_libraries(${target} PRIVATE tesmaro_test_support GTest::gmock Qt6::Test ${ARG_DEPS})
  target_precompile_headers(${target} REUSE_FROM tesmaro_test_support)
  tesmaro_pch_check(${target})
  tesmaro_moc_without_pch(${target})
  # Listing the tests when ctest starts keeps running every test binary out of the build.
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${area}
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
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
