# Helpers shared by the subsystems' CMake files.

# vorta_add_translations(<target> <prefix>): compiles <dir>/i18n/<prefix>_es.ts
# and <prefix>_en.ts (Qt Linguist files kept by hand with lupdate/linguist)
# into the target's resources under :/i18n/. The language dispatcher loads
# every "*_es.qm" or "*_en.qm" it finds there. Portuguese is the source.
function(vorta_add_translations target)
  # One or more prefixes: a target whose messages come from parts written
  # apart keeps one .ts pair per part.
  set(ts)
  foreach(prefix IN LISTS ARGN)
    list(APPEND ts ${CMAKE_CURRENT_SOURCE_DIR}/i18n/${prefix}_es.ts ${CMAKE_CURRENT_SOURCE_DIR}/i18n/${prefix}_en.ts)
  endforeach()
  list(GET ARGN 0 primeiro)
  set_source_files_properties(${ts} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/i18n)
  qt_add_lrelease(${target} TS_FILES ${ts} QM_FILES_OUTPUT_VARIABLE qm)
  qt_add_resources(${target} ${primeiro}_i18n PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${qm})
  # "cmake --build build --target <target>_lupdate" refreshes the .ts files.
  qt_add_lupdate(${target} TS_FILES ${ts})
endfunction()
