// Found first by the host check of the Android source set: this desktop library is not in
// the NDK, so any source of the Android package that includes it fails the check here.
#error "gif_lib.h is a desktop-only library: the Android source set (cmake/AndroidSources.cmake) must not include it"
