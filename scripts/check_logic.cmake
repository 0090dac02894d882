# A build step of every logic library (ruvo_logic in the top CMakeLists.txt):
# fails when a source of the library, or a header of this source tree it
# reaches through #include, includes a header of a Qt module with windows or
# pictures (Gui, Widgets, Pdf, Charts, ...) in any spelling: <QtGui/QImage>,
# <QImage>, <qimage.h>, <QtWidgets>. Windows and pictures belong in the
# folder's ui/ library.
# A core library (KIND core, ruvo_core) is held to the standard library
# alone: its rules name every Qt module and header.
#   cmake -DTARGET=name -DKIND=logic|core -DSOURCES=list-file -DRULES=rules-file
#         -DROOT=source-dir -DSTAMP=stamp-file -DDEPFILE=depfile -P check_logic.cmake
# RULES sets RUVO_QT_GUI_MODULES (the module folders, QtGui ...) and
# RUVO_QT_GUI_HEADERS (every header name in them that no other module has).
# On success STAMP is touched and DEPFILE lists every file read, so that the
# check runs again when any of them changes.
cmake_minimum_required(VERSION 3.25)
include(${RULES})
file(STRINGS ${SOURCES} queue)
set(seen)
set(problems)
while(queue)
    list(POP_FRONT queue file)
    if(file IN_LIST seen)
        continue()
    endif()
    list(APPEND seen ${file})
    get_filename_component(here ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
        string(STRIP "${name}" name)
        string(REPLACE "\\" "/" parts "${name}")
        string(REPLACE "/" ";" parts "${parts}")
        list(GET parts -1 base)
        set(bad "")
        foreach(part ${parts})
            if(part IN_LIST RUVO_QT_GUI_MODULES)
                set(bad ${part})
            endif()
        endforeach()
        if(NOT bad AND base IN_LIST RUVO_QT_GUI_HEADERS)
            set(bad "a Qt Gui or Widgets header")
            if(KIND STREQUAL "core")
                set(bad "a Qt header")
            endif()
        endif()
        if(bad)
            list(APPEND problems "${file}: #include <${name}> (${bad})")
            continue()
        endif()
        # A header of this source tree: read it as well.
        foreach(candidate ${here}/${name} ${ROOT}/${name})
            if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
                get_filename_component(candidate ${candidate} REALPATH)
                cmake_path(IS_PREFIX ROOT ${candidate} NORMALIZE inside)
                if(inside)
                    list(APPEND queue ${candidate})
                endif()
                break()
            endif()
        endforeach()
    endforeach()
endwhile()

if(problems)
    list(JOIN problems "\n  " text)
    if(KIND STREQUAL "core")
        message(FATAL_ERROR "The core library ${TARGET} must not include Qt headers (the standard "
                            "library alone; Qt belongs to the edges and the windows):\n  ${text}")
    endif()
    message(FATAL_ERROR "The logic library ${TARGET} must not include Qt Gui or Widgets headers "
                        "(windows and pictures go into a ui/ library):\n  ${text}")
endif()
set(deps "")
foreach(file ${seen})
    string(REPLACE " " "\\ " file "${file}")
    string(APPEND deps " \\\n  ${file}")
endforeach()
file(WRITE ${DEPFILE} "${STAMP}:${deps}\n")
file(TOUCH ${STAMP})
