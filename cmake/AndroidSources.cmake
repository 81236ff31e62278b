# The game's native sources in the Android package, stated once: every source of src/ except
# the desktop's own, in src/platform/desktop/ (the libcurl client, the interface scan through
# getifaddrs, the GIFs through giflib). What they are replaced by on Android is in
# src/platform/android/ (the JNI bridge, the HTTP client and the network over the Java side, no
# GIFs: a phone shares the animated WebP, which src/platform/AnimatedPicture.cpp makes with the
# libwebp the package builds), picked by src/platform/sdk/PlatformServices.h or by being the
# one source of their header in the set. The package's native build (android/app/jni/) and the
# host check of this source set (android/host-check/) both take the list from here.
function(lacquerly_android_sources out root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/platform/desktop/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The oldest Android the package runs on (minSdk in android/app/build.gradle).
set(LACQUERLY_ANDROID_MIN_API 21)
