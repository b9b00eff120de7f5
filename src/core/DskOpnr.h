#pragma once
// Starting the desktop's opener (xdg-open) for a file, folder or address, and watching it for a
// short while without holding the window's thread.
#include <QByteArray>
#include <QString>

#include <functional>

class QUrl;

// How long a started opener is watched. xdg-open refuses within it (no handler, a handler that
// cannot start and says so on stderr); one still running after it holds the handler (or is the
// handler) while the user works, and is left to run.
constexpr int kDskOpnWtchMs = 3000;
// The most of the opener's own message that is shown.
constexpr int kDskOpnMsgMax = 200;

// Starts exe with the url as its one argument (DskOpnrArg) under the program folder's waiter
// (platform/Waiter.h), detached: it is no child of this process (never killed by it, never left
// unreaped), nothing of this process waits for it, and its stderr also goes on to this process's
// stderr. When it ends within kDskOpnWtchMs with another status than 0 (or is killed), onFail
// gets its own message, the last non-empty line of its stderr, trimmed and capped at
// kDskOpnMsgMax characters ("" when it said nothing); on the application's thread, from its
// event loop. onEnd, when given, is called there once the watch ends, after onFail; neither is
// called once the application is about to quit. When the waiter cannot be started, exe is
// started without it (Waiter::startUnwatched): nothing is watched, onEnd comes at once and
// noWtr, when given, gets the waiter's path. False when it cannot be started or there is no
// application object (neither is called). wtchMs replaces kDskOpnWtchMs (a test's own watch).
bool StrtDskOpnr(const QString& exe, const QUrl& url, std::function<void(const QString&)> onFail,
                 std::function<void()> onEnd = {}, QString* noWtr = nullptr, int wtchMs = kDskOpnWtchMs);

// The opener's one argument for the url: a local file as its absolute path, an address as it is
// encoded, never a text that starts with "-" (an opener would take it for an option).
QByteArray DskOpnrArg(const QUrl& url);

// The message shown for an opener's stderr `err`: its last non-empty line, trimmed and capped.
QString DskOpnrMsg(const QByteArray& err);
