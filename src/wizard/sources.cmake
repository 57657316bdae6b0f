# The wizard's rules, free of Qt; its widgets are listed in the UI block below.
list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wizard_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strategy_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leg_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_flow.cpp
)
