# Makes the recordings of a demo chapter in the installation with venlorin-record, so that every
# build's installation reads that chapter aloud from MP3 files; data/ itself holds none.
#
# The folder res/section<N>_Music is the build's only while it holds the marker file written here;
# one without it is the learner's and is left alone, and so is a chapter whose answers are no
# longer the demo's. The recordings are made again when the answers, the tool or the speech library
# change (the marker holds their fingerprint), and the missing ones are made on every build.
#
# Usage: cmake -DTOOL=<venlorin-record> -DLIBRARY=<libvideo.so> -DSOURCE=<data folder>
#              -DDEST=<installation folder> -DCHAPTER=<N> -P record_demo.cmake
cmake_minimum_required(VERSION 3.22)
foreach(var TOOL LIBRARY SOURCE DEST CHAPTER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "usage: cmake -DTOOL=... -DLIBRARY=... -DSOURCE=... -DDEST=... -DCHAPTER=... -P record_demo.cmake")
  endif()
endforeach()

set(answers "res/section${CHAPTER}/TXT1.TXT")
set(music "${DEST}/res/section${CHAPTER}_Music")
set(marker "${music}/.made-by-the-build")

if((EXISTS "${music}" OR IS_SYMLINK "${music}") AND NOT EXISTS "${marker}")
  message(STATUS "Leaving ${music} alone: it is not the build's")
  return()
endif()
if(NOT EXISTS "${DEST}/${answers}")
  return()
endif()
file(SHA256 "${SOURCE}/${answers}" demo_answers)
file(SHA256 "${DEST}/${answers}" installed_answers)
if(NOT demo_answers STREQUAL installed_answers)
  message(STATUS "Not recording chapter ${CHAPTER}: its answers in ${DEST} are not the demo's")
  return()
endif()

file(SHA256 "${TOOL}" tool_hash)
file(SHA256 "${LIBRARY}" library_hash)
set(fingerprint "answers ${demo_answers}\ntool ${tool_hash}\nlibrary ${library_hash}\n")
set(redo "")
if(EXISTS "${marker}")
  file(READ "${marker}" recorded_with)
  if(NOT recorded_with STREQUAL fingerprint)
    set(redo "--redo")
  endif()
endif()

# Claimed before the tool runs, so an interrupted build still knows the folder is its own.
file(MAKE_DIRECTORY "${music}")
if(NOT EXISTS "${marker}")
  file(WRITE "${marker}" "")
endif()
execute_process(COMMAND "${TOOL}" --folder "${DEST}" ${redo} "${CHAPTER}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "venlorin-record failed (${result}) on chapter ${CHAPTER}:\n${output}${errors}")
endif()
file(WRITE "${marker}" "${fingerprint}")
string(REGEX MATCH "[^\n]*\n?$" summary "${output}")
string(STRIP "${summary}" summary)
message(STATUS "${summary}")
