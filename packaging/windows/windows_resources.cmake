# The Windows programs' icon, version resource and manifest (windres): the
# .ico is made of the icon generator's PNGs, as the Debian package's icons are,
# at the sizes Windows shows (16, 24 and 32 drawn bold for their size).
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
# A manifest's version has four numbers.
set(ST_VERSION_DOTS "${PROJECT_VERSION}.0")
foreach(program surface-tension surface-tension-window)
  if(program STREQUAL "surface-tension")
    set(ST_FILE_DESCRIPTION "Surface tension of water: the school practical")
    set(ST_FILE_DESCRIPTION_RU "Поверхностное натяжение воды: школьная лабораторная работа")
    set(ST_DPI_AWARENESS "")
  else()
    set(ST_FILE_DESCRIPTION "Surface tension of water: the window")
    set(ST_FILE_DESCRIPTION_RU "Поверхностное натяжение воды: окно")
    # Per-monitor DPI awareness: the window's pixels are the monitor's.
    set(ST_DPI_AWARENESS "
      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>
      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>")
  endif()
  set(ST_PROGRAM_NAME ${program})
  set(ST_MANIFEST ${CMAKE_BINARY_DIR}/resources/${program}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest.in ${ST_MANIFEST} @ONLY)
  set(rc ${CMAKE_BINARY_DIR}/resources/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ST_WINDOWS_ICON};${ST_MANIFEST}")
  target_sources(${program} PRIVATE ${rc})
  add_dependencies(${program} windows_icon)
endforeach()
