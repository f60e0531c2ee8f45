#pragma once
// A few platform services: a detached worker thread, memory figures and the assertion notice.

#include <pthread.h>

/// Starts `function(argument)` on a detached POSIX thread and stores its id in *thread. Returns the
/// thread-creation result code (0 on success).
int startRequestThread(pthread_t* thread, void* (*function)(void*), void* argument);

/// Memory figures are not measured on this platform: both report 0.
int availableMemory();
int usedMemory();

/// Reports "<what> is null, <file name> ,<line>" (at most 99 characters) under the title "error". The
/// engine has no message box, so the notice goes to the error log.
void showAssertMsgBox(const char* what, const char* file, int line);
