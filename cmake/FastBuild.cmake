# Settings that keep a cold build short on a small machine: the compiler cache, a fast linker,
# and no debug information where nobody runs a debugger (the test and run scripts).

option(TESMARO_DEBUG_INFO "Compile with debug information" ON)
if(NOT TESMARO_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-g0)
endif()

# GCC collects its garbage from a heap of 128 MB on; the large combined files below then spend
# about a tenth of their compile time collecting. From 1 GB on it collects far less often, for
# about a fifth more memory at the peak (1.5 GB for the largest test file).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()

# Area libraries and test executables compile as combined files of several sources each. The
# areas' batches are smaller: an edit to a header that many sources include then rebuilds the
# batches of its users, not whole areas (see tesmaro_unity_order); the tests keep larger ones,
# which compile faster from cold (bench/build-time measures both). Measured on 2 cores: batches of
# 8 cost 14 % more compiler time cold than 16 and rebuild no less after a Db.h edit (425 s against
# 395 s); a screen's own edit rebuilds its batch in about 40 s (14 s with batches of 8).
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target as a few combined source files")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 32 CACHE STRING "Source files per combined file of a test executable")
set(TESMARO_AREA_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per combined file of an area library")

include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" TESMARO_HAS_LINKER_${linker})
  if(TESMARO_HAS_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()

# The cache lives outside the build folder so that a fresh folder still finds earlier results,
# and paths below the source folder are hashed relative to it so that checkouts share them.
# Precompiled headers need the sloppiness below, or every file using one is a cache miss.
# A launcher given on the command line (the build-time benchmark's timer) takes precedence.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  if(DEFINED ENV{CCACHE_DIR})
    set(default_cache_dir "$ENV{CCACHE_DIR}")
  else()
    set(default_cache_dir "$ENV{HOME}/.cache/ccache")
  endif()
  set(TESMARO_CCACHE_DIR "${default_cache_dir}" CACHE PATH "Compiler cache folder")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_DIR=${TESMARO_CCACHE_DIR}"
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
endif()
