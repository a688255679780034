// Built into the sanitizer build only: LeakSanitizer does not report what the
// X and D-Bus client libraries keep allocated until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
