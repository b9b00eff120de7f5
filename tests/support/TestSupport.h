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

// Points the program folder and the user's folders at safe places for a test program.
void setUpTestEnvironment();

}  // namespace tltest
