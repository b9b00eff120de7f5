#pragma once
// Starting the desktop's opener (xdg-open) for a file, folder or address, and watching it for a
// short while without holding the window's thread.
#include <QString>

#include <functional>

class QUrl;

// How long a started opener is watched. xdg-open refuses within it (no handler, a handler that
// cannot start and says so on stderr); one still running after it holds the handler (or is the
// handler) while the user works, and is left to run.
constexpr int kDskOpnWtchMs = 3000;
// The most of the opener's own message that is shown.
constexpr int kDskOpnMsgMax = 200;

// Starts exe with the url as its one argument, detached: it is no child of this process (never
// killed by it, never left unreaped), and its stderr also goes on to this process's stderr.
// When it ends within kDskOpnWtchMs with another status than 0 (or is killed), onFail gets its
// own message, the last non-empty line of its stderr, trimmed and capped at kDskOpnMsgMax
// characters ("" when it said nothing); on the application's thread, from its event loop.
// False when it cannot be started or there is no application object (onFail is not called).
bool StrtDskOpnr(const QString& exe, const QUrl& url, std::function<void(const QString&)> onFail);

// The message shown for an opener's stderr `err`: its last non-empty line, trimmed and capped.
QString DskOpnrMsg(const QByteArray& err);
