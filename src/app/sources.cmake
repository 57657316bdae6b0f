# The application shell: main window, menu bar, About box, parameters page, single instance, and
# the resources (dialog templates, strings, icon). main.cpp alone goes into the executable.
list(APPEND VELMORA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameters_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources/about_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources/parameters_template.cpp
)

