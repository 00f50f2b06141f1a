# mold links the shared libraries and test programs in a fraction of the
# default linker's time; used where the machine has it.
option(KWB_MOLD "Link with mold where the machine has it" ON)
find_program(KWB_MOLD_PROGRAM ld.mold)
if(KWB_MOLD AND KWB_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# A folder and the folders inside it, where a library's or test program's
# sources and private headers lie: every #include of a private header names
# the file alone, whichever inner folder holds it. Public header folders
# (include) and test helpers (helpers) are not part of it.
function(kwb_source_dirs var root)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
  set(dirs ${root})
  foreach(e IN LISTS entries)
    if(IS_DIRECTORY ${e} AND NOT e MATCHES "/(include|helpers)(/|$)")
      list(APPEND dirs ${e})
    endif()
  endforeach()
  set(${var} ${dirs} PARENT_SCOPE)
endfunction()

# The *.cpp files under a folder, test helpers aside.
function(kwb_sources var root)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp)
  list(FILTER found EXCLUDE REGEX "/(include|helpers)/")
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# Files that define names in an anonymous namespace which another file of the
# same target also defines compile on their own, outside the unity batches;
# they are named by file name alone, wherever in the target's folders they lie.
function(kwb_own_batch srcs)
  foreach(f IN LISTS srcs)
    get_filename_component(name ${f} NAME)
    if(name IN_LIST ARGN)
      set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Adds a library's private header folders to another target (white-box tests,
# benchmarks and tools that reach them).
function(kwb_private_includes target lib)
  get_property(dirs GLOBAL PROPERTY KWB_PRIVATE_DIRS_${lib})
  target_include_directories(${target} PRIVATE ${dirs})
endfunction()

# Each library precompiles the standard headers that most of its files
# include: they were nearly nine tenths of a unity batch's text, parsed again
# in every batch of every library. A library of a few batches would spend
# more on its header than it saves, so only those of at least
# KWB_LIB_PCH_MIN_SOURCES files precompile.
option(KWB_LIB_PCH "Precompile the libraries' common standard headers" ON)
set(KWB_LIB_PCH_HEADERS <cstdint> <cstring> <string> <vector> <algorithm> <cstdio> <cstdlib> <memory> <map>)
set(KWB_LIB_PCH_MIN_SOURCES 24)
# In GCC 12's precompiled headers the standard headers lose their
# system-header mark, and its false overflows inside std::string at -O2
# (array bounds, string overflow and overread) would then fail the build;
# those warnings are left to the sanitizer pass's checks, which see real
# overflows at run time.
set(KWB_LIB_PCH_OPTIONS -Winvalid-pch)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KWB_LIB_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# One library per folder. Sources are the *.cpp files of the folder and its
# inner folders, so a library grows by adding files; a library with no
# sources yet is an interface target that already carries its place in the
# link graph.
function(kwb_library target)
  cmake_parse_arguments(K "" "" "DIRS;LINKS;SYSLIBS;INCLUDES;OWNBATCH" ${ARGN})
  set(srcs)
  set(private)
  foreach(d IN LISTS K_DIRS)
    kwb_sources(found ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    list(APPEND srcs ${found})
    kwb_source_dirs(dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    list(APPEND private ${dirs})
  endforeach()
  list(REMOVE_DUPLICATES srcs)
  list(REMOVE_DUPLICATES private)
  set_property(GLOBAL PROPERTY KWB_PRIVATE_DIRS_${target} ${private})
  if(srcs)
    kwb_own_batch("${srcs}" ${K_OWNBATCH})
    add_library(${target} SHARED ${srcs})
    target_link_libraries(${target} PUBLIC ${K_LINKS} PRIVATE ${K_SYSLIBS})
    target_include_directories(${target} PUBLIC ${K_INCLUDES})
    target_include_directories(${target} PRIVATE ${private})
    list(LENGTH srcs count)
    if(KWB_LIB_PCH AND count GREATER_EQUAL KWB_LIB_PCH_MIN_SOURCES)
      target_precompile_headers(${target} PRIVATE ${KWB_LIB_PCH_HEADERS})
      # -Winvalid-pch: a header that no longer fits the flags would be
      # skipped in silence.
      target_compile_options(${target} PRIVATE ${KWB_LIB_PCH_OPTIONS})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${K_LINKS})
    target_include_directories(${target} INTERFACE ${K_INCLUDES})
  endif()
endfunction()

# By default each test program is one CTest entry and runs once as one
# process: a process per test case (this on) cost CI more than the cases
# themselves. On, a failing case shows as its own entry, for a developer's
# own build folder (tools/run-each-binary.sh then runs each program whole).
option(KWB_TESTS_PER_CASE "One CTest entry and process per test case" OFF)

# The test programs share one precompiled header of GoogleTest and the
# standard headers most of their files include: parsing them was a large part
# of each unity batch's compile time, twice over with the sanitizer pass.
option(KWB_TEST_PCH "Precompile the test programs' common headers" ON)
# Under the sanitizers the test programs' own code is built uninstrumented
# (the address sanitizer's checks switched off, so that its runtime and
# __SANITIZE_ADDRESS__ stay): the libraries under test carry the checks, and
# instrumenting the tests' assertions cost half again of the pass's compile
# time. So are the libraries whose tests run in the plain pass only
# (src/CMakeLists.txt).
function(kwb_unchecked_code_flags target)
  if(NOT KWB_SANITIZE)
    return()
  endif()
  get_target_property(options ${target} COMPILE_OPTIONS)
  list(REMOVE_ITEM options ${KWB_SANITIZE_FLAGS})
  list(APPEND options -fsanitize=address -fno-omit-frame-pointer)
  # The same switches in each compiler's words (clang's SHELL: groups keep
  # the repeated -mllvm from being merged away).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND options "SHELL:-mllvm -asan-instrument-reads=0" "SHELL:-mllvm -asan-instrument-writes=0"
         "SHELL:-mllvm -asan-stack=0" "SHELL:-mllvm -asan-globals=0" -fsanitize-address-use-after-return=never)
  else()
    list(APPEND options --param=asan-instrument-reads=0 --param=asan-instrument-writes=0 --param=asan-stack=0
         --param=asan-globals=0 --param=asan-use-after-return=0)
  endif()
  # Unchecked code spends its compile, as the tests' does, emitting the same
  # templates in every batch: it takes the test programs' batches.
  set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}" UNITY_BUILD_BATCH_SIZE ${KWB_TEST_BATCH})
endfunction()

function(kwb_test_debug_info target)
  if(NOT KWB_TEST_DEBUG_INFO STREQUAL "")
    target_compile_options(${target} PRIVATE -g${KWB_TEST_DEBUG_INFO})
  endif()
endfunction()

function(kwb_test_pch)
  if(NOT KWB_TEST_PCH OR TARGET kwbtestpch)
    return()
  endif()
  # An executable, so that the header is compiled with the test programs'
  # code model (a header built for a library would not fit them).
  file(WRITE ${CMAKE_BINARY_DIR}/kwbtestpch.cpp "int main() { return 0; }\n")
  add_executable(kwbtestpch EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/kwbtestpch.cpp)
  target_compile_options(kwbtestpch PRIVATE -O0 -Winvalid-pch)
  kwb_test_debug_info(kwbtestpch)
  kwb_unchecked_code_flags(kwbtestpch)
  target_link_libraries(kwbtestpch PRIVATE GTest::gtest)
  target_precompile_headers(kwbtestpch PRIVATE <gtest/gtest.h> <string> <vector> <cstring> <cstdlib> <cstdio>
                            <filesystem> <functional> <algorithm> <memory>)
endfunction()

# The sanitizer pass covers the libraries that read outside input
# (configuration and description files, host packages and replies, HTTP)
# and the programs that serve it; the test programs of the platform layer
# and of the user interface above the model run in the plain pass only, which
# keeps the pass's cost to the code where a fault is an attacker's way in.
option(KWB_SANITIZE_ALL "Under the sanitizers, also build and run the platform's and the user interface's tests" OFF)
set(KWB_PLAIN_ONLY_TESTS platform graf main marlock)

# The test programs that run longest, longest first: CTest starts them
# first, so that none of them starts late and ends a parallel run alone on
# one core (a build folder that has run its tests orders them by the times
# it measured).
set(KWB_LONG_TESTS graf marlock main di rd32w objs hi rh platform rhloop)
# Test programs that still ran longer than half of a two-core test run (the
# data interface's under the sanitizers) run as that many processes, each
# one shard of the program's cases (GoogleTest's sharding): every case runs
# once, and the shards fill both cores to the end. Pairs of folder and shard
# count. A program is sharded only once its cases pass in any grouping.
set(KWB_TEST_SHARDS di 3 graf 4 main 2 marlock 2)

# The CTest entries of one test program: one, or one per shard.
function(kwb_test_entries folder props)
  list(FIND KWB_TEST_SHARDS ${folder} at)
  set(shards 1)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET KWB_TEST_SHARDS ${at} shards)
  endif()
  list(FIND KWB_LONG_TESTS ${folder} rank)
  set(cost)
  if(rank GREATER -1)
    list(LENGTH KWB_LONG_TESTS count)
    math(EXPR cost "100 * (${count} - ${rank})")
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(name ${folder}_tests)
    set(env ${props})
    if(shards GREATER 1)
      math(EXPR n "${shard} + 1")
      set(name ${folder}_tests_${n}of${shards})
      list(APPEND env GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${name} COMMAND ${folder}_tests --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1500)
    if(env)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    endif()
    if(cost)
      set_tests_properties(${name} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# One GoogleTest binary per library, from the *.cpp files of tests/<folder>
# and its inner folders, which follow the library's; OWNBATCH as for
# kwb_library.
# The test programs' batches are four times the libraries': their code,
# unoptimised, spends most of its compile emitting the same templates of the
# standard library and GoogleTest in every batch (batches of 32 took 25 to 35%
# less CPU than batches of 8).
set(KWB_TEST_BATCH 32)
# The test programs' own debug information: empty for the build's. CI's plain
# pass builds them without any, which saves a sixth of their compile time: a
# failure names its file and line through GoogleTest, and a crash's backtrace
# keeps the lines of the libraries under test.
set(KWB_TEST_DEBUG_INFO "" CACHE STRING "The test programs' debug information: empty for the build's, 0 for none")

function(kwb_tests folder target)
  cmake_parse_arguments(K "" "" "OWNBATCH" ${ARGN})
  kwb_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(NOT srcs)
    return()
  endif()
  if(KWB_SANITIZE AND NOT KWB_SANITIZE_ALL AND folder IN_LIST KWB_PLAIN_ONLY_TESTS)
    return()
  endif()
  kwb_own_batch("${srcs}" ${K_OWNBATCH})
  add_executable(${folder}_tests ${srcs})
  set_target_properties(${folder}_tests PROPERTIES UNITY_BUILD_BATCH_SIZE ${KWB_TEST_BATCH})
  kwb_source_dirs(dirs ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_include_directories(${folder}_tests PRIVATE ${dirs})
  # The tests' own code is most of the build's compile time and needs no
  # optimising; the libraries they test keep the build type's.
  target_compile_options(${folder}_tests PRIVATE -O0)
  kwb_test_debug_info(${folder}_tests)
  kwb_unchecked_code_flags(${folder}_tests)
  kwb_test_pch()
  if(TARGET kwbtestpch)
    target_precompile_headers(${folder}_tests REUSE_FROM kwbtestpch)
    # A header that no longer fits the flags would be skipped in silence.
    target_compile_options(${folder}_tests PRIVATE -Winvalid-pch)
  endif()
  target_link_libraries(${folder}_tests PRIVATE ${target} kwbtestsupport GTest::gtest GTest::gmock kwbtestmain)
  # Any test program may print, and the platform draws a job's PDF in a
  # module that nothing links.
  add_dependencies(${folder}_tests kwbpdf)
  # Under the sanitizers the leak checker leaves the libraries' lifelong
  # allocations alone.
  set(env)
  if(KWB_SANITIZE)
    set(env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp)
  endif()
  if(KWB_TESTS_PER_CASE)
    set(props)
    if(env)
      set(props ENVIRONMENT ${env})
    endif()
    gtest_discover_tests(${folder}_tests DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  else()
    kwb_test_entries(${folder} "${env}")
  endif()
endfunction()
