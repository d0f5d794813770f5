# Run by the build (cmake -P): fails when a program file includes a platform
# header that is not on the list of those the program may include. LIST_FILE,
# written by the top CMakeLists.txt, sets VANTOR_PROGRAM_PLATFORM_HEADERS (the
# list) and VANTOR_PROGRAM_FILES (the files to read); STAMP is touched once
# every file passes. Only a file's own includes count: what an allowed header
# includes in turn is the platform's business.
cmake_minimum_required(VERSION 3.25)
include(${LIST_FILE})

set(faults)
foreach(source IN LISTS VANTOR_PROGRAM_FILES)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*platform/")
  foreach(line IN LISTS lines)
    # From "platform/" on, so that a relative spelling ("../platform/...")
    # is held to the same list.
    string(REGEX REPLACE "^[^<\"]*[<\"][^>\"]*(platform/[^>\"]*)[>\"].*$" "\\1" header "${line}")
    if(NOT header IN_LIST VANTOR_PROGRAM_PLATFORM_HEADERS)
      list(APPEND faults "  ${source}: ${header}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR
    "A program file includes a platform header that is not part of the platform's public face "
    "(VANTOR_PROGRAM_PLATFORM_HEADERS in the top CMakeLists.txt):\n${text}")
endif()
file(TOUCH ${STAMP})
