cmake_minimum_required(VERSION 3.20)
# Runs pelkin as the simulator does: with and without RUVO_INDEX_URL, on
# sources that are no index, and over a link planted under the index's name.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/source.csv "\"key\",\"2.9\"\r\n")

# No source: an index that lists nothing, so the update check stays silent.
file(WRITE ${WORK}/dim.csv "\"old\",\"1.0\"\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RUVO_INDEX_URL ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc TIMEOUT 10)
file(SIZE ${WORK}/dim.csv size)
if(NOT rc EQUAL 0 OR NOT size EQUAL 0)
    message(FATAL_ERROR "without RUVO_INDEX_URL pelkin must write an empty index (exit ${rc}, ${size} bytes)")
endif()
file(REMOVE ${WORK}/dim.csv)

execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=file://${WORK}/source.csv ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc TIMEOUT 10)
file(SHA256 ${WORK}/source.csv want)
file(SHA256 ${WORK}/dim.csv got)
if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "pelkin did not copy the index (exit ${rc})")
endif()
file(REMOVE ${WORK}/dim.csv)

# Sources that are no index: nothing written, exit 1, at once (a pipe nobody
# writes or a link to /dev/zero must not hold it).
execute_process(COMMAND mkfifo ${WORK}/fifo.csv)
file(CREATE_LINK /dev/zero ${WORK}/zero.csv SYMBOLIC)
foreach(source missing.csv fifo.csv zero.csv)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=${WORK}/${source} ${PELKIN} dim.csv
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_QUIET TIMEOUT 10)
    if(NOT rc EQUAL 1 OR EXISTS ${WORK}/dim.csv)
        message(FATAL_ERROR "a source ${source} must fail with exit 1 and write nothing (exit ${rc})")
    endif()
endforeach()

# A link planted under the index's name is replaced; its target is left alone.
file(WRITE ${WORK}/victim.txt "precious")
file(CREATE_LINK ${WORK}/victim.txt ${WORK}/dim.csv SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=${WORK}/source.csv ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc TIMEOUT 10)
file(READ ${WORK}/victim.txt victim)
file(SHA256 ${WORK}/dim.csv got)
if(NOT rc EQUAL 0 OR IS_SYMLINK ${WORK}/dim.csv OR NOT victim STREQUAL "precious" OR NOT got STREQUAL want)
    message(FATAL_ERROR "pelkin wrote through a link planted as dim.csv (exit ${rc})")
endif()
