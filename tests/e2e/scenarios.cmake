# Playthrough scenarios: the real game under its own Xvfb, worked with xdotool and read back
# from screenshots. Every scenario keeps its screenshots in e2e-shots/<scenario>/ of this
# build folder (with its working folder and log when it fails).
add_executable(shot_probe ${CMAKE_CURRENT_LIST_DIR}/shot_probe.cpp)
target_link_libraries(shot_probe PRIVATE PkgConfig::PNG)

add_executable(course_readings ${CMAKE_CURRENT_LIST_DIR}/course_readings.cpp)
target_link_libraries(course_readings PRIVATE velmora_game)

set(E2E_SCENARIOS
  Opening:opening.sh
  ClearStageZero:clear_stage.sh
  PauseAndFail:pause_and_fail.sh
  Settings:settings.sh
  ContinueAndInputMethod:continue_records.sh)

foreach(entry ${E2E_SCENARIOS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 script)
  add_test(NAME EndToEnd.${name}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/${script} $<TARGET_FILE:velmora>
            $<TARGET_FILE:shot_probe> $<TARGET_FILE:course_readings> ${CMAKE_BINARY_DIR}/media
            ${CMAKE_CURRENT_BINARY_DIR}/e2e-shots/${name})
  set_tests_properties(EndToEnd.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
