# Playthrough scenarios: the real game under its own Xvfb, worked with xdotool and read back
# from screenshots. Every scenario keeps its screenshots in e2e-shots/<scenario>/ of this
# build folder (with the game's log and Save folder when it fails). The helpers live in one
# folder that the scripts are given.
pkg_check_modules(E2E_X11 IMPORTED_TARGET x11)
if(NOT E2E_X11_FOUND)
  message(STATUS "No Xlib headers: the playthrough scenarios are left out")
  return()
endif()

set(E2E_TOOLS ${CMAKE_CURRENT_BINARY_DIR}/tools)
add_executable(shot_probe ${CMAKE_CURRENT_LIST_DIR}/shot_probe.cpp)
target_link_libraries(shot_probe PRIVATE PkgConfig::PNG)
add_executable(window_shot ${CMAKE_CURRENT_LIST_DIR}/window_shot.cpp)
target_link_libraries(window_shot PRIVATE PkgConfig::E2E_X11 PkgConfig::PNG)
add_executable(xim_probe ${CMAKE_CURRENT_LIST_DIR}/xim_probe.cpp)
target_link_libraries(xim_probe PRIVATE PkgConfig::E2E_X11)
add_executable(course_readings ${CMAKE_CURRENT_LIST_DIR}/course_readings.cpp)
target_link_libraries(course_readings PRIVATE velmora_game)
add_executable(scene_pages ${CMAKE_CURRENT_LIST_DIR}/scene_pages.cpp)
target_link_libraries(scene_pages PRIVATE velmora_game)
add_executable(replay_check ${CMAKE_CURRENT_LIST_DIR}/replay_check.cpp)
target_link_libraries(replay_check PRIVATE velmora_game)
set_target_properties(shot_probe window_shot xim_probe course_readings scene_pages replay_check PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${E2E_TOOLS})

set(E2E_SCENARIOS
  Opening:opening.sh
  ClearStageZero:clear_stage.sh
  PauseAndFail:pause_and_fail.sh
  Settings:settings.sh
  Gallery:gallery.sh
  ContinueAndInputMethod:continue_records.sh
  LostDisplay:lost_display.sh
  Romaji:romaji.sh
  Practice:practice.sh
  KanaMapAndPace:kana_map.sh
  MissesAndFirstLine:misses_first_line.sh
  KanaInput:kana.sh
  GhostAndHistory:ghost.sh
  OwnTexts:own_texts.sh
  OwnTextAozora:own_text_aozora.sh
  OwnTextKana:own_text_kana.sh
  Replay:replay.sh)

foreach(entry ${E2E_SCENARIOS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 script)
  add_test(NAME EndToEnd.${name}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/${script} $<TARGET_FILE:velmora> ${E2E_TOOLS}
            ${CMAKE_BINARY_DIR}/media ${CMAKE_CURRENT_BINARY_DIR}/e2e-shots/${name})
  set_tests_properties(EndToEnd.${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS e2e
    TIMEOUT ${E2E_TIMEOUT} ENVIRONMENT VELMORA_TEST_TIMEOUT=${E2E_TIMEOUT})
endforeach()
