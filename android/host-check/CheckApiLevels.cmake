# The host check's comparison (cmake -P): every C library call left undefined in LIBRARY
# (the Android source set linked on this machine) must be listed in LEVELS with a level no
# higher than MIN_API, or as "host". SDL's, SDL_image's, SDL_ttf's, SDL_mixer's and libwebp's
# functions (built from their source trees into the package) and the C++ runtime's are not
# compared: the NDK's libc++ is not this machine's libstdc++.
#   -DLIBRARY=<.so> -DLEVELS=<libc-api-levels.txt> -DMIN_API=<minSdk> [-DNM=<nm>]
if(NOT NM)
  set(NM nm)
endif()
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY}
  OUTPUT_VARIABLE undefined RESULT_VARIABLE failed ERROR_VARIABLE nm_error)
if(failed)
  message(FATAL_ERROR "nm could not read ${LIBRARY}: ${nm_error}")
endif()

file(STRINGS ${LEVELS} table REGEX "^[^#]")
foreach(line ${table})
  string(REGEX MATCH "^([A-Za-z0-9_]+)[ \t]+([0-9]+|host)" entry "${line}")
  if(entry)
    set(level_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()

string(REPLACE "\n" ";" lines "${undefined}")
set(problems "")
set(checked 0)
foreach(line ${lines})
  string(REGEX REPLACE "^[ \t]*[A-Za-z][ \t]+" "" symbol "${line}")
  string(REGEX REPLACE "@.*$" "" name "${symbol}")
  if(name STREQUAL "" OR symbol MATCHES "@(GLIBCXX|CXXABI|GCC)_")
    continue()
  endif()
  if(name MATCHES "^(_Z|_Unwind_|_ITM_|__gmon_start__$|SDL_|IMG_|TTF_|Mix_|WebP)")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  if(NOT DEFINED level_${name})
    string(APPEND problems "  ${name}: not in ${LEVELS}; add it with the API level Android's NDK gives it\n")
  elseif(NOT level_${name} STREQUAL "host" AND level_${name} GREATER MIN_API)
    string(APPEND problems "  ${name}: only from Android API ${level_${name}}, above the package's ${MIN_API}\n")
  endif()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no C library call found in ${LIBRARY}: the comparison read nothing")
endif()
if(problems)
  message(FATAL_ERROR "The Android source set calls what Android ${MIN_API} does not have:\n${problems}")
endif()
message(STATUS "${checked} C library calls, each in Android ${MIN_API}")
