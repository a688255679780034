# The Windows programs' icon and version resource (windres): the .ico is made
# of the icon generator's PNGs, as the Debian package's icons are, at the
# sizes Windows shows (16, 24 and 32 drawn bold for their size).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ST_WINDOWS_ICON ${ST_ICON_DIR}/surface-tension.ico)
add_custom_command(
  OUTPUT ${ST_WINDOWS_ICON}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/packaging/windows/png_to_ico.py ${ST_WINDOWS_ICON}
    ${ST_ICON_DIR}/256.png ${ST_ICON_DIR}/48.png ${ST_ICON_DIR}/32.png ${ST_ICON_DIR}/24.png ${ST_ICON_DIR}/16.png
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/png_to_ico.py ${ST_ICONS}
  COMMENT "Packing the Windows icon")
add_custom_target(windows_icon DEPENDS ${ST_WINDOWS_ICON})
add_dependencies(windows_icon icon)

string(REPLACE "." "," ST_VERSION_COMMAS "${PROJECT_VERSION}.0")
foreach(program surface-tension surface-tension-window)
  if(program STREQUAL "surface-tension")
    set(ST_FILE_DESCRIPTION "Surface tension of water: the school practical")
    set(ST_FILE_DESCRIPTION_RU "Поверхностное натяжение воды: школьная лабораторная работа")
  else()
    set(ST_FILE_DESCRIPTION "Surface tension of water: the window")
    set(ST_FILE_DESCRIPTION_RU "Поверхностное натяжение воды: окно")
  endif()
  set(ST_PROGRAM_NAME ${program})
  set(rc ${CMAKE_BINARY_DIR}/resources/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ST_WINDOWS_ICON})
  target_sources(${program} PRIVATE ${rc})
  add_dependencies(${program} windows_icon)
endforeach()
