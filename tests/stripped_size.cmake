# Fails when EXECUTABLE, stripped with STRIP, is LIMIT bytes or more.
execute_process(COMMAND "${STRIP}" -o "${EXECUTABLE}.stripped" "${EXECUTABLE}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot strip ${EXECUTABLE}")
endif()
file(SIZE "${EXECUTABLE}.stripped" size)
file(REMOVE "${EXECUTABLE}.stripped")
message(STATUS "${EXECUTABLE}: ${size} bytes stripped, limit ${LIMIT}")
if(NOT size LESS LIMIT)
  message(FATAL_ERROR "${EXECUTABLE} is ${size} bytes stripped, not under ${LIMIT}")
endif()
