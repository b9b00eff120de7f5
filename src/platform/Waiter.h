#pragma once
// Starting a program under the program folder's HandOverWaiter: a small program of its own
// waits for it and tells how it ended, so that nothing of this process (a copy made by fork,
// with every page it changes afterwards) stays alive for as long as the program or a handler it
// starts runs. Also compiled into the mail library and the mail companion.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Waiter {

// The waiter's file name in the program folder.
constexpr char kExe[] = "HandOverWaiter";
// The most of the program's stderr that follows the status byte.
constexpr int kTailMax = 1024;

// Stderr: kept, the program writes to this process's stderr; tail, it goes through the waiter
// (passed on to this process's stderr as well) and its end comes with the status.
enum class Err { Kept, Tail };

// Starts exe (an absolute path) with args under the waiter file `waiter`. The waiter is no child
// of this process when this returns: nothing to reap, nothing killed with it. Returns the read
// end of the answer's pipe (close-on-exec, blocking; the caller's to close): readable when the
// program ends, then one byte, its exit status (255 when it was killed or could not be forked),
// followed with Err::Tail by the last bytes of its stderr (at most kTailMax), in one write; end
// of file alone when the status was lost. -1 when the waiter could not be started.
int start(const QString& waiter, Err err, const QByteArray& exe, const QList<QByteArray>& args);

}  // namespace Waiter
