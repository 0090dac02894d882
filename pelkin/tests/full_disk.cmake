# pelkin on a full disk: a 64 KB memory file system holding an old index and a
# filler file. The new index does not fit: pelkin must exit 1, leave the old
# index whole and leave no file behind. Two cases: a disk full to the last
# byte with an index of one record (the write fails only when the data are
# flushed), and a disk with some 12 KB left for an index of 40 KB (a write
# fails part way). Mounting needs root; where it is refused the test is
# skipped.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/disk)
execute_process(COMMAND mount -t tmpfs -o size=64k tmpfs ${WORK}/disk RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
    message("SKIPPED: a small file system cannot be mounted here")
    return()
endif()

set(old "\"old\",\"2.8\"\r\n")
file(WRITE ${WORK}/old.csv "${old}")
file(SHA256 ${WORK}/old.csv old_sum)
# The sources lie outside the small disk.
file(WRITE ${WORK}/small.csv "\"key\",\"2.9\"\r\n")
string(REPEAT "\"key\",\"2.9\"\r\n" 3000 large)
file(WRITE ${WORK}/large.csv "${large}")

set(problem "")
foreach(case "small;100" "large;12")
    list(GET case 0 source)
    list(GET case 1 filler_pages)
    file(REMOVE ${WORK}/disk/filler)
    file(WRITE ${WORK}/disk/dim.csv "${old}")
    # dd stops when the disk is full; that is the point.
    execute_process(COMMAND dd if=/dev/zero of=${WORK}/disk/filler bs=4096 count=${filler_pages}
        OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=${WORK}/${source}.csv ${PELKIN} dim.csv
        WORKING_DIRECTORY ${WORK}/disk RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 10)
    set(index "")
    if(EXISTS ${WORK}/disk/dim.csv)
        file(SHA256 ${WORK}/disk/dim.csv index)
    endif()
    file(GLOB left ${WORK}/disk/*)
    list(LENGTH left count)
    if(NOT rc EQUAL 1)
        set(problem "${problem} ${source} index: exit ${rc} instead of 1 (${err});")
    endif()
    if(NOT index STREQUAL old_sum)
        set(problem "${problem} ${source} index: the old index was changed;")
    endif()
    if(NOT count EQUAL 2)
        set(problem "${problem} ${source} index: files left on the disk: ${left};")
    endif()
endforeach()

execute_process(COMMAND umount ${WORK}/disk)
if(problem)
    message(FATAL_ERROR "pelkin on a full disk:${problem}")
endif()
