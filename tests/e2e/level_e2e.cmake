# Level 1 played headless on the real executable, its cards read from the generated scene:
# won by finding every pair (progress saved, the next level opens on the select screen),
# lost by time, lost by attempts, and restarted from the lose panel with a fresh timer.
foreach(mode win lose-time lose-attempts restart)
  add_test(NAME e2e_level_${mode}
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/level_check.py --exe $<TARGET_FILE:pairfall>
            --scene-file ${PAIRFALL_CONTENT_DIR}/scenes/Level1.json --mode ${mode})
  set_tests_properties(e2e_level_${mode} PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
endforeach()
# The finale's 6x6 board on a phone held upright: every card on screen and wide enough.
add_test(NAME e2e_level_win_portrait_6x6
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/level_check.py --exe $<TARGET_FILE:pairfall>
          --scene-file ${PAIRFALL_CONTENT_DIR}/scenes/Level11.json --mode win --size 360x640)
set_tests_properties(e2e_level_win_portrait_6x6 PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
