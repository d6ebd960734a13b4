# WebAssembly side of the signer (toolchain cmake/wasm32-wasi.cmake):
#  - signer.wasm: reactor module, the library plus the page-facing entry in wasm/;
#  - signer_tests.wasm: the GoogleTest suite as a WASI command, run under Node;
#  - signer_bench.wasm: the benchmark loop, answering the timing requests of
#    bench/wasm_bench.mjs and bench/module_bench.mjs (bench/op_server.hpp).

set(CMAKE_EXECUTABLE_SUFFIX ".wasm")  # the platform files reset the toolchain's value
target_sources(quorlin_signer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/stack_guard.c)
# clang's straight-line vectoriser packs limb-wise field code (GF(p^5) additions, the
# curve's products by b) into i64x2 lanes, with 64-bit lane multiplies that the engines
# emulate and lane-by-lane unpacking: GF(p^5) squares and the curve's doublings run
# 10-15% slower with it. The field's SIMD products are written by hand and keep their form.
target_compile_options(quorlin_signer PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-slp-vectorize>)

# Static members are only pulled in when referenced; the module's exports are not.
set(QUORLIN_SIGNER_WHOLE
    -Wl,--whole-archive $<TARGET_FILE:quorlin_signer> -Wl,--no-whole-archive)

file(GLOB QUORLIN_SIGNER_WASM_ENTRY CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wasm/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/wasm/*.c)
if(QUORLIN_SIGNER_WASM_ENTRY)
  add_executable(signer ${QUORLIN_SIGNER_WASM_ENTRY})
  target_link_libraries(signer PRIVATE quorlin_signer)
  target_include_directories(signer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)  # the library's wipe
  target_link_options(signer PRIVATE ${QUORLIN_SIGNER_WHOLE})
  target_link_options(signer PRIVATE -Wl,--strip-all)  # the page needs no debug or name sections
  add_dependencies(signer quorlin_signer)
endif()

# GoogleTest from Debian's source package, without threads, exceptions or death tests.
set(QUORLIN_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest sources for the wasm tests")
if(EXISTS ${QUORLIN_GTEST_SOURCE_DIR}/src/gtest-all.cc)
  set(QUORLIN_GTEST_WASM_DEFS GTEST_HAS_PTHREAD=0 GTEST_HAS_EXCEPTIONS=0 GTEST_HAS_STREAM_REDIRECTION=0
                              GTEST_HAS_DEATH_TEST=0)
  add_library(gtest_wasm STATIC ${QUORLIN_GTEST_SOURCE_DIR}/src/gtest-all.cc ${QUORLIN_GTEST_SOURCE_DIR}/src/gtest_main.cc)
  target_include_directories(gtest_wasm SYSTEM PUBLIC ${QUORLIN_GTEST_SOURCE_DIR}/include PRIVATE ${QUORLIN_GTEST_SOURCE_DIR})
  target_compile_definitions(gtest_wasm PUBLIC ${QUORLIN_GTEST_WASM_DEFS})

  add_executable(signer_tests ${QUORLIN_SIGNER_TEST_SOURCES})
  target_include_directories(signer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/src
                                              ${QUORLIN_SIGNER_TEST_GENERATED})
  target_link_libraries(signer_tests PRIVATE quorlin_signer gtest_wasm)
  target_link_options(signer_tests PRIVATE -mexec-model=command)
endif()

file(GLOB QUORLIN_SIGNER_WASM_BENCH CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/wasm/*.cpp)
if(QUORLIN_SIGNER_WASM_BENCH)
  add_executable(signer_bench ${QUORLIN_SIGNER_WASM_BENCH})
  target_include_directories(signer_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/bench)
  target_link_libraries(signer_bench PRIVATE quorlin_signer)
  target_link_options(signer_bench PRIVATE -mexec-model=command)
endif()
