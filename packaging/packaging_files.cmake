# The files Debian expects of a package besides the program: the manual pages
# in English and Russian, the copyright in the machine-readable format, the
# changelog and the AppStream metadata, each filled in with the version, the
# maintainer and the site, and gzipped where Debian wants them so.
set(ST_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ST_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/surface-tension)

set(VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/surface-tension.1 ${ST_PACKAGING_DIR}/en/surface-tension.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/surface-tension.ru.1 ${ST_PACKAGING_DIR}/ru/surface-tension.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${ST_PACKAGING_DIR}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${ST_PACKAGING_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/surface-tension.metainfo.xml.in
  ${ST_PACKAGING_DIR}/${ST_APPSTREAM_ID}.metainfo.xml @ONLY)

# gzip -n: no name or time in the file, so that two builds make the same package.
find_program(ST_GZIP gzip REQUIRED)
set(ST_GZIPPED)
foreach(file IN ITEMS en/surface-tension.1 ru/surface-tension.1 changelog)
  add_custom_command(
    OUTPUT ${ST_PACKAGING_DIR}/${file}.gz
    COMMAND ${ST_GZIP} -9nfk ${ST_PACKAGING_DIR}/${file}
    DEPENDS ${ST_PACKAGING_DIR}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND ST_GZIPPED ${ST_PACKAGING_DIR}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${ST_GZIPPED})

install(FILES ${ST_PACKAGING_DIR}/en/surface-tension.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ST_PACKAGING_DIR}/ru/surface-tension.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${ST_PACKAGING_DIR}/copyright DESTINATION ${ST_DOC_DIR})
# A native package's changelog is changelog.gz.
install(FILES ${ST_PACKAGING_DIR}/changelog.gz DESTINATION ${ST_DOC_DIR})
install(FILES ${ST_PACKAGING_DIR}/${ST_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
