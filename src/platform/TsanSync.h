#pragma once
// Hand-overs that ThreadSanitizer cannot see on its own: an object made on one thread and
// passed through Qt's event queue, whose locks are not instrumented, to another. The sender
// releases the object before posting it and the receiver acquires it before reading it.
// Nothing in other builds. The program's own hand-overs use it: posted window messages
// (WinMsg.cpp), messages sent to a window and waited for (WndRef.cpp), the worker's drop of an
// empty result set (CBusLgcSvc.cpp) and the run sink's calls (CMnThrdSnk.cpp).
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
inline void TsanRelease(void* p) { __tsan_release(p); }
inline void TsanAcquire(void* p) { __tsan_acquire(p); }
#else
inline void TsanRelease(void*) {}
inline void TsanAcquire(void*) {}
#endif
