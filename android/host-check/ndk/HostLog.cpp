// The stand-in of Android's liblog for the host check's link: the one function the game
// calls, writing to standard error. Linked into the host check's library only.
#include <android/log.h>

#include <cstdio>

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    return std::fprintf(stderr, "%d/%s: %s\n", prio, tag ? tag : "", text ? text : "");
}
