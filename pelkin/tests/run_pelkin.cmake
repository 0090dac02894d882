# Runs pelkin as the simulator does: with and without RUVO_INDEX_URL.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/source.csv "\"key\",\"2.9\"\r\n")

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RUVO_INDEX_URL ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR EXISTS ${WORK}/dim.csv)
    message(FATAL_ERROR "without RUVO_INDEX_URL pelkin must write nothing (exit ${rc})")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=file://${WORK}/source.csv ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
file(SHA256 ${WORK}/source.csv want)
file(SHA256 ${WORK}/dim.csv got)
if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "pelkin did not copy the index (exit ${rc})")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env RUVO_INDEX_URL=${WORK}/missing.csv ${PELKIN} dim.csv
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_QUIET)
if(rc EQUAL 0)
    message(FATAL_ERROR "a missing index must fail")
endif()
