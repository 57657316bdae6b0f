# The wizard's rules, free of Qt; its widgets are listed in the UI block below.
list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wizard_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strategy_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leg_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_flow.cpp
)

# The wizard's widgets.
list(APPEND VELMORA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/qt_page_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volatility_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_templates.cpp
)
