# add_office_template(<source folder> <report|patient> [DESTINATION dir] [TARGET var])
#
# Builds the template in <source folder> (relative to the calling folder) into
# a real office file named after the folder: "word/Осмотр" becomes
# "Осмотр.dotx", "excel/LGOTA" becomes "LGOTA.xltx" (the kind follows from
# the folder's main part: word/document.xml or xl/workbook.xml).
#   report   templates lie beside the program,
#   patient  one-patient templates lie in the program's working directory;
# both are REGISTER_RUNTIME_DIR in the build. DESTINATION puts the file
# elsewhere (test templates); TARGET receives the name of the target that
# builds it, for add_dependencies.
set(OFFICE_TEMPLATE_BASE ${CMAKE_CURRENT_LIST_DIR}/base CACHE INTERNAL "")

function(add_office_template source kind)
  cmake_parse_arguments(T "" "DESTINATION;TARGET" "" ${ARGN})
  get_filename_component(folder ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(name ${folder} NAME)
  if(EXISTS ${folder}/word/document.xml)
    set(extension dotx)
    set(base ${OFFICE_TEMPLATE_BASE}/word)
  elseif(EXISTS ${folder}/xl/workbook.xml)
    set(extension xltx)
    set(base ${OFFICE_TEMPLATE_BASE}/excel)
  else()
    message(FATAL_ERROR "add_office_template: ${folder} holds neither word/document.xml nor xl/workbook.xml")
  endif()
  if(T_DESTINATION)
    set(destination ${T_DESTINATION})
  elseif(kind STREQUAL "report")
    set(destination ${REGISTER_RUNTIME_DIR})   # beside the program
  elseif(kind STREQUAL "patient")
    set(destination ${REGISTER_RUNTIME_DIR})   # the working directory the program starts in
  else()
    message(FATAL_ERROR "add_office_template: kind must be report or patient, not ${kind}")
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/* ${base}/*)
  set(output ${destination}/${name}.${extension})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${destination}
    COMMAND office_pack ${output} ${base} ${folder}
    DEPENDS office_pack ${inputs}
    COMMENT "Office template ${name}.${extension}"
    VERBATIM)
  # Target names must be plain ASCII: name the target after a hash of the path.
  string(MD5 hash ${output})
  string(SUBSTRING ${hash} 0 12 hash)
  set(target office_template_${hash})
  add_custom_target(${target} ALL DEPENDS ${output})
  add_dependencies(office_templates ${target})
  if(T_TARGET)
    set(${T_TARGET} ${target} PARENT_SCOPE)
  endif()
endfunction()
