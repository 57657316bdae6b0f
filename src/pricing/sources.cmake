list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/normal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/black.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_count.cpp
  ${CMAKE_CURRENT_LIST_DIR}/whaley.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binomial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricing_model.cpp
)
