# Stops the build when a file of a layer includes a header of a layer it may
# not see (cmake/Layers.cmake). Run as a build step before the layer compiles:
#
#   cmake -DLAYER=NAME -DSEES="engine;data" -DLAYERS="engine;platform;..."
#         -DFILES=LIST_FILE -DSTAMP=FILE -P cmake/LayerCheck.cmake
#
# LIST_FILE holds the layer's files, one a line. Each refusal names the file
# and line of the include, as a compiler would, and the stamp is left alone.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${FILES}" files)
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  unset(text)
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" top "${include}")
    if(NOT top IN_LIST LAYERS OR top IN_LIST SEES)
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${include}")
    # The line number, for editors that jump to "file:line:".
    if(NOT DEFINED text)
      file(READ "${file}" text)
    endif()
    string(FIND "${text}" "${include}" offset)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks at)
    math(EXPR at "${at} + 1")
    string(REPLACE ";" ", " seen "${SEES}")
    string(APPEND refused "${file}:${at}: error: \"${header}\" is in the ${top} layer, "
      "which the ${LAYER} layer does not see (it sees ${seen})\n")
  endforeach()
endforeach()
if(refused)
  # Unwrapped, so that each line stays "file:line: error: ..." for editors.
  message(NOTICE "${refused}")
  message(FATAL_ERROR "the ${LAYER} layer includes what it may not see")
endif()
file(TOUCH "${STAMP}")
