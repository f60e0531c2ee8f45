/*
 * Wraps POSIX thread creation, reports fixed memory figures and formats the null-pointer notice
 * for the error log.
 */
#include "common/PlatformUtils.h"

#include <cstdio>
#include <cstring>

#include <engine/platform/Log.h>

int startRequestThread(pthread_t* thread, void* (*function)(void*), void* argument) {
    pthread_attr_t attributes;
    int code = pthread_attr_init(&attributes);
    if (code != 0) return code;
    // A detached thread frees its own resources when it ends, so it must not be joined.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t id{};
    code = pthread_create(&id, &attributes, function, argument);
    pthread_attr_destroy(&attributes);
    // On failure the caller's variable keeps its old value.
    if (code == 0 && thread) *thread = id;
    return code;
}

int availableMemory() { return 0; }
int usedMemory() { return 0; }

void showAssertMsgBox(const char* what, const char* file, int line) {
    const char* name = file ? file : "";
    // Moves name past each slash of either kind, so "a/b\\c.cpp" ends as "c.cpp".
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    char text[100];  // the notice is cut at 99 characters
    std::snprintf(text, sizeof text, "%s is null, %s ,%d", what ? what : "(null)", name, line);
    engine::log::error("error", "%s", text);
}
