#pragma once
// Starting the desktop's mail program (xdg-email) for a new message, shared by the mail
// companion and the mail library.
#include <QString>
#include <QStringList>

// How long a start is waited for. xdg-email refuses at once (no mail program for mailto
// addresses, an attachment it does not take, a $MAILER that fails to start); when it hands the
// message over it either ends or runs the mail program's compose window in its own place for as
// long as that stays open. This is what a refusal needs to show, and all the caller is held.
constexpr int kMailRefusalWaitMs = 3000;

// The wait the companion and the mail library give a start: kMailRefusalWaitMs, or the
// milliseconds in the environment's TALENTRA_MAIL_WAIT_MS when that is a whole number from 100
// to 600000 (anything else is ignored). Tests set it so that their stand-in mail programs,
// slow to start on a busy machine, never race the wait they check.
int mailRefusalWaitMs();

// Starts exe (xdg-email) with args and waits at most waitMs for it to end: 1 when it handed the
// message over (exit status 0, or still running when the wait ends), -1 when it cannot be
// started, ended with another status or was killed. One still running is never killed and never
// left unreaped: it runs under the waiter beside this code's file in the program folder
// (platform/Waiter.h), no copy of the calling process; when that waiter cannot be started it
// is started without it (Waiter::startUnwatched), said on stderr naming the waiter's path, and
// counts as handed over. Its stdout is the caller's stderr. With an application object, its
// events other than user input are handled while waiting (windows keep painting). statusFd,
// when given, gets the status of one still running when the wait ends, else -1: a pipe's read
// end (close-on-exec, the caller's to close) that becomes readable when it ends, with one byte,
// its exit status (255 when it was killed), or end of file alone when the status was lost.
int runMailProgram(const QString& exe, const QStringList& args, int waitMs = kMailRefusalWaitMs, int* statusFd = nullptr);
