list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combination.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payoff_curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/implied_volatility.cpp
)
