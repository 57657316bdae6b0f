# The command line: the commands on the core, with Qt Core alone (QCommandLineParser) and no
# display; the program runs it before any window exists.
list(APPEND VELMORA_CLI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iv_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_inputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strategy_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strategy_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_table.cpp
)
