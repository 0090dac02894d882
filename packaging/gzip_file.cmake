# cmake -DIN=FILE -DOUT=FILE.gz -P gzip_file.cmake: compresses IN into OUT the
# way Debian wants man pages and changelogs, gzip -9 without the file's name
# and time in the header, so that the same input gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "gzip ${IN}: ${rc}")
endif()
