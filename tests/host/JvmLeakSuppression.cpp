// The Java VM keeps its allocations until the process ends, and a process can never unload it.
// LeakSanitizer reads this hook at exit, so test_host passes under ASan even when run without
// scripts/test's LSAN_OPTIONS (which carry the same rule in scripts/lsan.supp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
