// Exported with C names and default visibility, so tests can find them by name.
extern "C" __attribute__((visibility("default"))) int TlAnswer() { return 42; }
extern "C" __attribute__((visibility("default"))) int ordinal_3(int x) { return x * 3; }
