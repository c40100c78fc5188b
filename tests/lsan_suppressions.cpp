// fontconfig, under the font renderer, keeps its caches until the process
// ends. A test that ends a child process through exit() (the death tests of
// the game's stops) would otherwise fail the leak check with that memory
// instead of ending with its own exit code. Only the sanitizer build reads
// this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
