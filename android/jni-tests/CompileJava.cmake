# Compiles SOURCES with JAVAC and FLAGS against CLASSPATH into a fresh OUT; fails on any
# error or warning.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${JAVAC}" ${FLAGS} -cp "${CLASSPATH}" -d "${OUT}" ${SOURCES} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The game's Java side does not compile against the stand-ins")
endif()
