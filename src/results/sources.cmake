# The rows of the results tables, free of Qt.
list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fair_value_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/greeks_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_state.cpp
)

# The results sheet and its two pages.
list(APPEND VELMORA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fair_value_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/greeks_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_templates.cpp
)
