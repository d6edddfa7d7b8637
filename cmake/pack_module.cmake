# Packs the staged module into its zip, the same bytes from the same commit
# on any machine: a fixed entry order, fixed modes, every entry dated from
# SOURCE_DATE_EPOCH when it is set, else from the last commit, else from a
# fixed date, and no extra fields (owner, extended times) that would carry
# the machine's state. Writes the zip's checksum beside it, as sha256sum
# prints it.
#
# cmake -DSTAGE=dir -DZIP=file -DSOURCE_DIR=dir -DENTRIES=a;b -DRUN_BIT=a;b
#       -P pack_module.cmake
cmake_minimum_required(VERSION 3.20)
find_program(ZIP_PROGRAM zip)
find_program(TOUCH_PROGRAM touch)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "Packing the module needs Info-ZIP's zip (Debian: zip)")
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE no_git ERROR_QUIET)
  if(no_git)
    set(epoch "")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch 946684800) # 2000-01-01 00:00:00 UTC
endif()
# A zip's dates start in 1980 and go in steps of two seconds: round down
# here rather than leave it to the zip program.
if(epoch LESS 315532800)
  set(epoch 315532800)
endif()
math(EXPR epoch "${epoch} / 2 * 2")

foreach(entry IN LISTS ENTRIES)
  set(mode 0644)
  if(entry IN_LIST RUN_BIT)
    set(mode 0755)
  endif()
  execute_process(COMMAND chmod ${mode} "${entry}" WORKING_DIRECTORY "${STAGE}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TOUCH_PROGRAM} -d "@${epoch}" "${entry}" WORKING_DIRECTORY "${STAGE}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The zip's dates are local times: read them in UTC.
file(REMOVE "${ZIP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0
                        ${ZIP_PROGRAM} -X -D -q -9 "${ZIP}" ${ENTRIES}
                WORKING_DIRECTORY "${STAGE}" COMMAND_ERROR_IS_FATAL ANY)

file(SHA256 "${ZIP}" sum)
get_filename_component(name "${ZIP}" NAME)
file(WRITE "${ZIP}.sha256" "${sum}  ${name}\n")
