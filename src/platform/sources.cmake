list(APPEND VELMORA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/system_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
)

# The key/value store: the only Qt (Core) user below the widgets. Unix systems other than macOS
# keep it in a file of their own handling; Windows and macOS in the platform's store via QSettings.
set(VELMORA_SETTINGS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ini_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
)
if(UNIX AND NOT APPLE)
  list(APPEND VELMORA_SETTINGS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/registry_file_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  )
else()
  list(APPEND VELMORA_SETTINGS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry_qsettings_store.cpp)
endif()
