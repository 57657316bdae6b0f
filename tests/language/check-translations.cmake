# Fails while a text of the program has no English: runs lupdate over the sources into a copy of
# the catalogue and holds the copy to the catalogue in the tree. A new text (or one changed in
# the source) shows as new or unfinished, one that is gone as removed; both mean that
# velmora_en.ts needs its update (cmake --build --preset default --target velmora_lupdate) and
# the English of the new texts.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DTS=<velmora_en.ts> -DWORK=<folder>
#         "-DOPTIONS=<lupdate options>" -P check-translations.cmake
cmake_policy(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/velmora_en.ts)
file(COPY_FILE ${TS} ${copy})
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${LUPDATE} ${options} ${SOURCE_DIR}/src -ts ${copy}
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE report ERROR_VARIABLE report
                RESULT_VARIABLE result)
message("${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed")
endif()
file(READ ${copy} updated)
file(READ ${TS} kept)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n\t]*<translation type=\"unfinished\"" unfinished
       "${updated}")
list(LENGTH unfinished count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} texts have no English:\n${unfinished}")
endif()
if(NOT updated STREQUAL kept)
  message(FATAL_ERROR "velmora_en.ts is not up to date with the sources: build the target "
                      "velmora_lupdate and give the new texts their English")
endif()
