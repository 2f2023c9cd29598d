# Lays out the demo data in the installation folder, only where nothing is yet.
# The installation is also the learner's: chapters, log.ini, recordings and sounds there are
# theirs, so a rebuild never replaces or deletes anything. A demo chapter folder
# (res/section<N>, res/section<N>_Music) is laid out whole or not at all, so a learner's own
# chapter of that number never gets a demo file mixed in.
#
# Usage: cmake -DSOURCE=<data folder> -DDEST=<installation folder> -P lay_out_data.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT DEFINED SOURCE OR NOT DEFINED DEST)
  message(FATAL_ERROR "usage: cmake -DSOURCE=<data folder> -DDEST=<installation folder> -P lay_out_data.cmake")
endif()
if(NOT IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "No data folder at ${SOURCE}")
endif()

# A dangling link is something too: it is the learner's.
function(occupied path out)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The first folder on the way to DEST/<relative> that is taken by something other than a folder.
function(first_non_folder relative out)
  set(${out} "" PARENT_SCOPE)
  get_filename_component(folders "${relative}" DIRECTORY)
  if(folders STREQUAL "")
    return()
  endif()
  string(REPLACE "/" ";" steps "${folders}")
  set(path "${DEST}")
  foreach(step IN LISTS steps)
    string(APPEND path "/${step}")
    occupied("${path}" taken)
    if(taken AND NOT IS_DIRECTORY "${path}")
      set(${out} "${path}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT files)

# Decided before anything is copied, so the folders laid out by this run get all their files.
set(skipped_chapters "")
foreach(f IN LISTS files)
  if(f MATCHES "^res/(section[0-9]+(_Music)?)/")
    occupied("${DEST}/res/${CMAKE_MATCH_1}" taken)
    if(taken)
      list(APPEND skipped_chapters "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES skipped_chapters)

foreach(f IN LISTS files)
  if(f MATCHES "^res/(section[0-9]+(_Music)?)/" AND CMAKE_MATCH_1 IN_LIST skipped_chapters)
    continue()
  endif()
  set(target "${DEST}/${f}")
  occupied("${target}" taken)
  if(taken)
    continue()
  endif()
  get_filename_component(dir "${target}" DIRECTORY)
  first_non_folder("${f}" blocker)
  if(NOT blocker STREQUAL "")
    # Something else under a name the demo needs as a folder: keep it, lay out the rest.
    message(WARNING "Not laying out ${f}: ${blocker} is in the way and is not a folder.")
    continue()
  endif()
  file(MAKE_DIRECTORY "${dir}")
  # Copied beside the target and moved into place, so an interrupted build never leaves a
  # half-written file that later builds would take for the learner's.
  get_filename_component(name "${target}" NAME)
  set(partial "${dir}/.${name}.laying-out")
  file(REMOVE "${partial}")
  file(COPY_FILE "${SOURCE}/${f}" "${partial}" RESULT copied)
  if(NOT copied EQUAL 0)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "Cannot copy ${SOURCE}/${f} to ${dir}: ${copied}")
  endif()
  # NO_REPLACE: something that appeared there meanwhile wins. It links, so the partial
  # name is removed either way.
  file(RENAME "${partial}" "${target}" RESULT moved NO_REPLACE)
  file(REMOVE "${partial}")
  occupied("${target}" taken)
  if(NOT taken)
    message(FATAL_ERROR "Cannot lay out ${target}: ${moved}")
  endif()
endforeach()
