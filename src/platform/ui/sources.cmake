list(APPEND VELMORA_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt_canvas.cpp)

# Dialog templates to widgets, controls by id, the up-down control, message box and modal runs.
list(APPEND VELMORA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/combo_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/up_down.cpp
)
