# Hand-written data copied into the runnable game folder: game modes, scenery, puzzle maps,
# languages, and the licences of the fonts and libraries the game is made with. Generated data comes from the tools' own rules.
file(GLOB_RECURSE BRV_CONTENT_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/content
  ${CMAKE_SOURCE_DIR}/content/Data/* ${CMAKE_SOURCE_DIR}/content/Lng/* ${CMAKE_SOURCE_DIR}/content/LICENSES)
set(BRV_CONTENT_OUTPUTS)
foreach(f ${BRV_CONTENT_FILES})
  add_custom_command(
    OUTPUT ${BRV_GAME_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/${f} ${BRV_GAME_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/content/${f}
    VERBATIM)
  list(APPEND BRV_CONTENT_OUTPUTS ${BRV_GAME_DIR}/${f})
endforeach()
# The game folder always has these, so the game recognises it as its folder.
file(MAKE_DIRECTORY ${BRV_GAME_DIR}/Data ${BRV_GAME_DIR}/Lng ${BRV_GAME_DIR}/Audio ${BRV_GAME_DIR}/Images)
add_custom_target(data_content ALL DEPENDS ${BRV_CONTENT_OUTPUTS})
