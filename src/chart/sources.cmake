list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/payoff_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_objects.cpp
)
