// The sanitizers' settings, built into every program of a sanitizer build, so that a test,
// the program an end-to-end test starts and a fuzzer all run alike however they are started.
// Settings in the environment still win.

extern "C" {

const char* __asan_default_options()
{
    // No strict_string_checks: Qt's X11 plugin hands strndup names that end at their
    // length, not at a NUL, which is correct use that the strict check reports.
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options()
{
    return "suppressions=" QOVA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

} // extern "C"
