# Runs in CPack's staging folder before the package is made: strips the program as dh_strip
# does, its symbols and the .comment and .note sections, which nothing at run time reads.
find_program(VELMORA_STRIP NAMES strip REQUIRED)
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/velmora")
if(NOT programs)
  message(FATAL_ERROR "strip.cmake: no bin/velmora under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${VELMORA_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
