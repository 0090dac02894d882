# The test core_compiles_without_qt: every source of the core libraries
# (ruvo_core in the top CMakeLists.txt) compiled, syntax only, as C++20 with
# the source tree as the one include folder and no Qt include path, as the
# browser's compiler sees them.
#   cmake -DCXX=compiler -DSOURCES=list-file -DROOT=source-dir -P check_core_compiles.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${SOURCES} files)
if(NOT files)
    message(FATAL_ERROR "No core source listed in ${SOURCES}")
endif()
set(failed "")
foreach(file ${files})
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I${ROOT} ${file}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        list(APPEND failed ${file})
        message("${file}:\n${out}${err}")
    endif()
endforeach()
list(LENGTH files count)
if(failed)
    list(JOIN failed "\n  " text)
    message(FATAL_ERROR "These core sources do not compile with the standard library alone:\n  ${text}")
endif()
message(STATUS "${count} core sources compile without Qt")
