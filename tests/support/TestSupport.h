#pragma once
// Shared helpers for the test programs.
#include <QByteArray>
#include <QString>

namespace tltest {

// Folder holding the program, our libraries and drivers (the build's program folder).
QString programDir();
// Folder of the test-only libraries and drivers.
QString testBinDir();
// A file under tests/fixtures.
QString fixture(const QString& relPath);

QByteArray readBytes(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);
// Writes an executable stand-in program at path that records its arguments, each followed by
// a NUL byte, into out; out appears whole, once the program has run.
bool writeArgsRecorder(const QString& path, const QString& out);

// Points the program folder and the user's folders at safe places for a test program.
void setUpTestEnvironment();

}  // namespace tltest
