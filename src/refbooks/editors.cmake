# The reference-book editors, added to the library of the shared dialogs.
target_sources(register_refbooks PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/book_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/book_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_saving.h
  ${CMAKE_CURRENT_LIST_DIR}/book_saving.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_entry.h
  ${CMAKE_CURRENT_LIST_DIR}/control_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_order.h
  ${CMAKE_CURRENT_LIST_DIR}/design_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drug_book.h
  ${CMAKE_CURRENT_LIST_DIR}/drug_book.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/group_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/release_forms.h
  ${CMAKE_CURRENT_LIST_DIR}/release_forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/requisites_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/requisites_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_level_book.h
  ${CMAKE_CURRENT_LIST_DIR}/two_level_book.cpp
  ${CMAKE_CURRENT_LIST_DIR}/universal_book.h
  ${CMAKE_CURRENT_LIST_DIR}/universal_book.cpp
)
# "Выгрузка в Excel" of the universal book.
target_link_libraries(register_refbooks PUBLIC platform_export)
