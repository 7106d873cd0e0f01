# The first scene starts the persistent audio controller: its boot lines in their order,
# from a fresh store and from stored volumes.
add_test(NAME e2e_audio_boot_fresh_store
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/audio_boot_check.py --exe $<TARGET_FILE:pairfall>)
add_test(NAME e2e_audio_boot_stored_volumes
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/audio_boot_check.py --exe $<TARGET_FILE:pairfall> --stored)
set_tests_properties(e2e_audio_boot_fresh_store e2e_audio_boot_stored_volumes
  PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
