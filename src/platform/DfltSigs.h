/* Every signal back to its default action before a program is started: a program we start
   ignores nothing that this process, or whoever started it, ignored. The C library's sigaction
   refuses the two signals it keeps for its own threads, so the system call sets them all. Only
   an async-signal-safe call: fit for the copy of a process between fork and exec. Shared by the
   program (C++) and the hand-over waiter (C). */
#ifndef TALENTRA_PLATFORM_DFLTSIGS_H
#define TALENTRA_PLATFORM_DFLTSIGS_H

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

static inline void DfltSigs(void)
{
    /* The system's own sigaction record, zeroed: default action, no flags, nothing blocked. */
    static const unsigned long kDfl[8] = {0};
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) syscall(SYS_rt_sigaction, sig, kDfl, 0, (NSIG - 1) / 8);
}

#endif
