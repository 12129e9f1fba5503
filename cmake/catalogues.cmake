# The translations: po/<code>.po compiled by gettext's msgfmt and built into the game as
# bytes, so the desktop and the page carry the same catalogues without a file to find.
find_program(MSGFMT msgfmt REQUIRED)
set(PULPORA_LANGUAGES ar fr ru)
set(PULPORA_MO_FILES "")
foreach(code IN LISTS PULPORA_LANGUAGES)
  set(mo "${CMAKE_BINARY_DIR}/po/${code}.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/po"
    COMMAND ${MSGFMT} --check-format -o "${mo}" "${CMAKE_SOURCE_DIR}/po/${code}.po"
    DEPENDS "${CMAKE_SOURCE_DIR}/po/${code}.po" VERBATIM)
  list(APPEND PULPORA_MO_FILES "${mo}")
endforeach()
string(REPLACE ";" "|" PULPORA_MO_LIST "${PULPORA_MO_FILES}")
set(PULPORA_CATALOGUES_CPP "${CMAKE_BINARY_DIR}/po/catalogues.cpp")
add_custom_command(OUTPUT "${PULPORA_CATALOGUES_CPP}"
  COMMAND ${CMAKE_COMMAND} "-DMO_FILES=${PULPORA_MO_LIST}" "-DOUT=${PULPORA_CATALOGUES_CPP}"
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_catalogues.cmake"
  DEPENDS ${PULPORA_MO_FILES} "${CMAKE_SOURCE_DIR}/cmake/embed_catalogues.cmake" VERBATIM)
list(APPEND GAME_SOURCES "${PULPORA_CATALOGUES_CPP}")
