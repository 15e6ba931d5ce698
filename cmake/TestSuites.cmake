# Adds one ctest test per test suite of a test program: the suite's tests run in one process of
# the program, in an order shuffled afresh each run (the program prints the seed). A process per
# test spent about a third of a run starting Qt, fonts and connections again.
#
# ctest includes this file through the program's include file (tesmaro_tests) each time it
# starts, with TEST_PROGRAM, TEST_AREA, TEST_DIR, TEST_TIMEOUT, TEST_CMAKE (the cmake program),
# TEST_LIST (the file of add_test calls written here) and TEST_SETTINGS (the including file) set.
# The program is asked for its suites again only when it, this file or the including one is newer
# than that list.

if(NOT EXISTS "${TEST_LIST}" OR NOT "${TEST_LIST}" IS_NEWER_THAN "${TEST_PROGRAM}"
   OR NOT "${TEST_LIST}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}" OR NOT "${TEST_LIST}" IS_NEWER_THAN "${TEST_SETTINGS}")
  execute_process(
    COMMAND "${TEST_CMAKE}" -E env QT_QPA_PLATFORM=offscreen "${TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_DIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  # "Suite." lines, each followed by its tests indented; "  # …" notes name type parameters.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("count_${suite}" 0)
    elseif(line MATCHES "^  ([^ ]+)$")
      math(EXPR "count_${suite}" "${count_${suite}} + 1")
    endif()
  endforeach()
  set(script)
  foreach(suite IN LISTS suites)
    set(name "${TEST_AREA}:${suite}")
    set(tests ${count_${suite}})
    # Each test keeps the limit a test process had (TESMARO_TEST_TIMEOUT, TestMain.cpp); the suite's
    # process, the sum of them.
    math(EXPR timeout "${TEST_TIMEOUT} * ${tests} + 60")
    string(APPEND script
      "add_test([==[${name}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==] --gtest_shuffle)\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==]"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;TESMARO_TEST_TIMEOUT=${TEST_TIMEOUT}]==]"
      " LABELS [==[${TEST_AREA}]==] COST ${tests} TIMEOUT ${timeout})\n")
  endforeach()
  file(WRITE "${TEST_LIST}" "${script}")
endif()
include("${TEST_LIST}")
