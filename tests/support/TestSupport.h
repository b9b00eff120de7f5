#pragma once
// Shared helpers for the test programs.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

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
// a NUL byte, into out; out appears whole, once the program has run. Its process id is in
// out + ".pid" by then; afterwards it runs the shell text then (say "exit 3", or a loop that
// keeps it running), else it ends with 0.
bool writeArgsRecorder(const QString& path, const QString& out, const QByteArray& then = {});
// Shell text for a stand-in program: writes the signals its shell ignores and blocks (the
// SigBlk and SigIgn lines of its status) into file, which appears whole. With nothing ignored
// or blocked the file holds kPlainSignals.
QByteArray recordSignals(const QString& file);
inline constexpr char kPlainSignals[] = "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";

// A process's state letter as the system shows it ('R', 'S', 'Z' for one ended and not yet
// reaped, ...); 0 when there is no such process.
char procState(qint64 pid);
// The processes this test program started that ended and were never reaped.
QList<qint64> zombieChildren();

// True once done() holds, polled without handling events (another process or thread brings
// it about); false after ms milliseconds. The default is generous: a loaded machine is slow.
bool waitUntil(const std::function<bool()>& done, int ms = 30000);

// Handles the main thread's events until everything due before the call has had its turn: the
// events and deferred deletions posted before it (and those they post in turn, a few rounds
// deep), and every timer due within ms of the call (a precise timer of ms started now fires
// after them). What a "nothing happens" check rules out has been given its chance when it
// returns true; false only when the event loop stalled for the generous deadline.
bool letPass(int ms = 0);

// Gives the mail companion's and the mail library's wait for the mail program (the environment's
// TALENTRA_MAIL_WAIT_MS, inherited by the programs a test starts) for as long as it lives: a
// long one where a stand-in's refusal must come within it, a short one where the stand-in must
// still run when it ends.
class MailWait {
public:
    explicit MailWait(int ms);
    ~MailWait();
    MailWait(const MailWait&) = delete;
    MailWait& operator=(const MailWait&) = delete;
};

// Points the program folder and the user's folders at safe places for a test program.
void setUpTestEnvironment();

}  // namespace tltest
