#pragma once
// Benchmark programs whose benchmarks show widgets (GuiBenchMain.cpp is their main). Qt's GUI
// objects must not outlive the application object, and the application object must be gone
// before static destruction, when Qt's own statics (the input devices' list among them) go:
// main makes the one QApplication (offscreen) on its stack before any benchmark runs and,
// after the benchmarks, deletes what they share (DropShared), then the application.

namespace guibench {

// Deletes the objects the program's benchmarks share; each such program defines it.
void DropShared();

}  // namespace guibench
