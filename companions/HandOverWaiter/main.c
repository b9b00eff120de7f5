/* HandOverWaiter <e|s> <program> [argument...]: starts the program and tells how it ends through
   the pipe on descriptor 3, then ends.

   The first process forks the waiter and ends at once, so that whoever started it reaps it at
   once and the waiter, adopted by the system, is nobody's zombie. The waiter runs the program as
   its child and reaps it whenever it ends, then writes one byte, its exit status (255 when it
   was killed or could not be forked), to descriptor 3. With "e" the program's stderr goes
   through the waiter: passed on to the waiter's own stderr, and its last kTailMax bytes follow
   the status byte in the same write. The waiter then reads that stderr on until every process
   holding it (a handler the program started) has closed it, so that none writes into a closed
   pipe. With "s" the program keeps the waiter's stderr and only the byte is written.

   Exit status of the first process: 0 the waiter runs, 1 it could not be forked, 2 wrong use. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/DfltSigs.h"

enum { kSts = 3, kTailMax = 1024 };

static int gErr = -1;       /* the program's stderr, read end; -1 once it is closed by all */
static char gOut[1 + kTailMax];
static size_t gN;           /* bytes of the tail kept after the status byte */

static void wrAll(int fd, const char* b, size_t n)
{
    while (n > 0) {
        const ssize_t w = write(fd, b, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        b += w;
        n -= (size_t)w;
    }
}

/* Reads what the program's stderr holds now, passing it on and keeping its end. */
static void drain(void)
{
    char b[512];
    for (;;) {
        const ssize_t k = read(gErr, b, sizeof b);
        if (k > 0) {
            const size_t m = (size_t)k;
            wrAll(STDERR_FILENO, b, m);
            /* A read is shorter than the end kept: drop the oldest bytes, add these. */
            if (gN + m > kTailMax) {
                memmove(gOut + 1, gOut + 1 + (gN + m - kTailMax), kTailMax - m);
                gN = kTailMax - m;
            }
            memcpy(gOut + 1 + gN, b, m);
            gN += m;
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        if (k == 0) {
            close(gErr);
            gErr = -1;
        }
        return;
    }
}

int main(int argc, char** argv)
{
    if (argc < 3 || (strcmp(argv[1], "e") != 0 && strcmp(argv[1], "s") != 0) || fcntl(kSts, F_GETFD) < 0) return 2;
    const int tail = argv[1][0] == 'e';
    /* Nothing of the starter's stays open here but the standard files and the answer's pipe,
       and the program started gets neither the pipe. */
    if (close_range(kSts + 1, ~0U, 0) != 0)
        for (int fd = kSts + 1; fd < 65536; ++fd) close(fd);
    fcntl(kSts, F_SETFD, FD_CLOEXEC);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, NULL);

    const pid_t waiter = fork();
    if (waiter < 0) return 1;
    if (waiter > 0) return 0;

    /* A starter long gone closed the pipe's read end: the write must not end the waiter. */
    signal(SIGPIPE, SIG_IGN);
    unsigned char code = 255;
    int err[2] = {-1, -1};
    pid_t prg = -1;
    if (!tail || pipe2(err, O_CLOEXEC) == 0) {
        prg = fork();
        if (prg == 0) {
            /* The program ignores nothing: not the waiter's SIGPIPE, nor what its starter's
               starter ignored. */
            DfltSigs();
            if (tail) dup2(err[1], STDERR_FILENO);
            execv(argv[2], argv + 2);
            static const char kNtStrtd[] = "the opener could not be started\n";
            wrAll(STDERR_FILENO, kNtStrtd, sizeof kNtStrtd - 1);
            _exit(127);
        }
        if (tail) {
            close(err[1]);
            if (prg < 0)
                close(err[0]);
            else
                gErr = err[0];
        }
    }
    if (prg < 0) {
        wrAll(kSts, (const char*)&code, 1);
        return 0;
    }
    if (gErr >= 0) fcntl(gErr, F_SETFL, fcntl(gErr, F_GETFL) | O_NONBLOCK);
    for (;;) {
        if (gErr >= 0) {
            struct pollfd p = {gErr, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) drain();
        }
        int st = 0;
        const pid_t r = waitpid(prg, &st, gErr >= 0 ? WNOHANG : 0);
        if (r == prg) {
            code = WIFEXITED(st) ? (unsigned char)WEXITSTATUS(st) : 255;
            break;
        }
        if (r < 0 && errno != EINTR) break;
    }
    if (gErr >= 0) drain();
    gOut[0] = (char)code;
    wrAll(kSts, gOut, 1 + gN);
    close(kSts);
    while (gErr >= 0) {
        struct pollfd p = {gErr, POLLIN, 0};
        if (poll(&p, 1, -1) > 0)
            drain();
        else if (errno != EINTR)
            break;
    }
    return 0;
}
