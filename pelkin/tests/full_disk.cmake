# pelkin on a full disk: a 64 KB memory file system holding an old index and a
# file that takes most of the rest. The new index does not fit: pelkin must
# exit 1 and leave the old index whole. Mounting needs root; where it is
# refused the test is skipped.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/disk)
execute_process(COMMAND mount -t tmpfs -o size=64k tmpfs ${WORK}/disk RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
    message("SKIPPED: a small file system cannot be mounted here")
    return()
endif()

set(problem "")
set(old "\"old\",\"2.8\"\r\n")
file(WRITE ${WORK}/disk/dim.csv "${old}")
file(WRITE ${WORK}/old.csv "${old}")
# The source lies outside the small disk: 40 KB of index.
string(REPEAT "\"key\",\"2.9\"\r\n" 3000 source)
file(WRITE ${WORK}/source.csv "${source}")
# Fill the disk but for some 12 KB, so the write fails part way.
execute_process(COMMAND dd if=/dev/zero of=${WORK}/disk/filler bs=4096 count=12 OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=${WORK}/source.csv ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK}/disk RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 10)
set(index "")
if(EXISTS ${WORK}/disk/dim.csv)
    file(SHA256 ${WORK}/disk/dim.csv index)
endif()
file(SHA256 ${WORK}/old.csv old)
file(GLOB left ${WORK}/disk/*)
list(LENGTH left count)
if(NOT rc EQUAL 1)
    set(problem "${problem} exit ${rc} instead of 1 (${err});")
endif()
if(NOT index STREQUAL old)
    set(problem "${problem} the old index was changed;")
endif()
if(NOT count EQUAL 2)
    set(problem "${problem} files left on the disk: ${left};")
endif()

execute_process(COMMAND umount ${WORK}/disk)
if(problem)
    message(FATAL_ERROR "pelkin on a full disk:${problem}")
endif()
