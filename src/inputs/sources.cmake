list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/calc_params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expiry_calendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_prefix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
)
