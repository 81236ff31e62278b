# libwebp for the game's animated pictures (the showcase's time-lapse, src/platform/AnimatedPicture.cpp):
# the encoder and decoder (libwebp), WebPAnimEncoder (libwebpmux) and WebPAnimDecoder
# (libwebpdemux), built from libwebp's own source tree with libwebp's CMake file and linked
# statically into the game's library, so that the package loads no library more. The NDK has
# no libwebp of its own. Included by this folder's CMakeLists.txt; the host check of the
# Android source set (android/host-check/) can build the same way from a source tree given to it.
#
# lacquerly_add_libwebp(<libwebp source tree>) makes the target lacquerly_libwebp, to link with.

function(lacquerly_add_libwebp source)
  if(NOT EXISTS ${source}/src/webp/mux.h OR NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "No libwebp source tree in ${source}: see docs/ANDROID.md for the source trees to place "
                        "in app/jni/ (libwebp 1.2.4 or later, from its own release)")
  endif()
  # Static, whatever the satellites left in the cache (SDL_image's option sets
  # BUILD_SHARED_LIBS ON there), and position independent, for the shared library main.
  # Both are this function's own variables: nothing else sees them.
  set(BUILD_SHARED_LIBS OFF)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # The libraries only: no tools, no extras (they would look for libpng, giflib, SDL, ...).
  foreach(off ANIM_UTILS CWEBP DWEBP GIF2WEBP IMG2WEBP VWEBP WEBPINFO WEBPMUX EXTRAS WEBP_JS FUZZTEST)
    set(WEBP_BUILD_${off} OFF CACHE BOOL "" FORCE)
  endforeach()
  set(WEBP_BUILD_LIBWEBPMUX ON CACHE BOOL "" FORCE)
  add_subdirectory(${source} ${CMAKE_BINARY_DIR}/libwebp EXCLUDE_FROM_ALL)
  foreach(target webp webpdemux libwebpmux)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "The libwebp in ${source} made no target ${target}: the game needs libwebp's mux and "
                          "demux libraries, which libwebp 1.2.4 and later build with WEBP_BUILD_LIBWEBPMUX")
    endif()
  endforeach()
  add_library(lacquerly_libwebp INTERFACE)
  # The mux and demux libraries first: they call into libwebp.
  target_link_libraries(lacquerly_libwebp INTERFACE libwebpmux webpdemux webp)
  # The game includes <webp/mux.h> and its siblings.
  target_include_directories(lacquerly_libwebp INTERFACE ${source}/src)
endfunction()
