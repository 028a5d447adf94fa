#pragma once
// How qlvcode-cli ends when memory runs out or an exception escapes.

namespace qlv::cli {

// Ends the program on an allocation that failed: "qlvcode-cli: out of memory" and exit status 2.
// It allocates nothing and writes with write(2): the heap may be exhausted, and stdio may need
// memory of its own.
[[noreturn]] void OutOfMemory();

// Sets the new-handler to OutOfMemory, and a terminate handler that ends an uncaught
// std::bad_alloc (also one thrown where none may pass) the same way, a failed write (TWriteFailed)
// with exit status 3, and any other exception with "qlvcode-cli: internal error" and the usual
// abort.
void InstallExitGuards();

} // namespace qlv::cli
