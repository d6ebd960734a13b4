/* Debian's wasm32 compiler-rt builtins are built with the stack protector but wasi-libc
   does not provide its two symbols; the module supplies them. */
#include <stdint.h>

uintptr_t __stack_chk_guard = 0x5f3759dfu;

_Noreturn void __stack_chk_fail(void) { __builtin_trap(); }
