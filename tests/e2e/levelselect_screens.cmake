# The level-select screen as a player sees it: which tiles carry a lock, on a fresh store
# and with level 2 unlocked; and that the portrait layout runs cleanly.
add_test(NAME e2e_levelselect_fresh_store
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/levelselect_check.py --exe $<TARGET_FILE:pairfall> --open 1)
add_test(NAME e2e_levelselect_level2_unlocked
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/levelselect_check.py --exe $<TARGET_FILE:pairfall> --unlocked 2 --open 2)
add_test(NAME e2e_levelselect_portrait
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/levelselect_check.py --exe $<TARGET_FILE:pairfall> --size 360x640 --open 1)
set_tests_properties(e2e_levelselect_fresh_store e2e_levelselect_level2_unlocked e2e_levelselect_portrait
  PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")

# From the start screen into level 1; the locked level 2 ignores its press.
add_test(NAME e2e_levelselect_menu_to_level1
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/levelselect_flow.py --exe $<TARGET_FILE:pairfall>)
set_tests_properties(e2e_levelselect_menu_to_level1 PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
