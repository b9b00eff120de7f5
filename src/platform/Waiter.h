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
// of file alone when the status was lost. -1 when the waiter could not be started. out, when
// given, becomes the waiter's stdout and so the program's (kept open by this call).
int start(const QString& waiter, Err err, const QByteArray& exe, const QList<QByteArray>& args, int out = -1);

// Starts exe with args without a waiter, for when the waiter cannot be started: through a
// go-between forked from this process that ends as soon as the program's exec has happened, so
// that the program is no child of this process either and no copy of it outlives its start.
// The program starts as under the waiter: no signal ignored or blocked, stdin empty, only the
// standard files open, its arguments never read by a shell. Nothing tells how it ends. False
// when it could not be started.
bool startUnwatched(const QByteArray& exe, const QList<QByteArray>& args);

// Hands the status descriptor of a program still running (the answer's read end that start
// gave) on to another process through the UNIX socket sock, with one byte. False when sock is
// no such socket or its other end is gone; the descriptor stays the caller's either way.
bool passStatus(int sock, int status);
// The status descriptor passed on through sock (close-on-exec, the caller's to close), without
// waiting; -1 when none has come.
int takeStatus(int sock);

}  // namespace Waiter
