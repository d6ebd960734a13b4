# Toolchain for the signing module: Debian's clang 19 with wasi-libc and libc++ for wasm32.
# Its GF(p^5) products run about a third faster than clang 14's; with binaryen installed,
# clang also runs wasm-opt at the link's -O level on every module it links.
# CMake 3.25 ships no WASI platform file; "Generic" avoids its unknown-system warning
# and changes nothing else here (the target triple below makes it wasm32-wasi).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
# A tree configured before with another compiler keeps it in CMakeFiles/<version> and
# would go on using it; dropping that record makes CMake detect the one named above.
foreach(lang C CXX)
  set(_record ${CMAKE_BINARY_DIR}/CMakeFiles/${CMAKE_VERSION}/CMake${lang}Compiler.cmake)
  if(EXISTS ${_record})
    file(READ ${_record} _text)
    string(FIND "${_text}" "/${CMAKE_${lang}_COMPILER}\")" _at)
    if(_at EQUAL -1)
      file(REMOVE ${_record})
    endif()
  endif()
endforeach()
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# SIMD: the field's products use its 32x32 -> 64 two-lane multiply (every engine the page
# and the desktop host run on has it: Chromium, Node, WebKitGTK's JavaScriptCore).
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr -isystem /usr/include/wasm32-wasi -msimd128")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr -isystem /usr/include/wasm32-wasi/c++/v1 -isystem /usr/include/wasm32-wasi -fno-exceptions -msimd128")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L/usr/lib/wasm32-wasi -mexec-model=reactor")
set(CMAKE_EXECUTABLE_SUFFIX ".wasm")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
