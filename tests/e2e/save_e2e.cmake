# A value set through the save facade survives SIGKILL of the process that set it.
add_executable(save_kill_helper ${CMAKE_CURRENT_SOURCE_DIR}/save_kill_helper.cpp)
target_link_libraries(save_kill_helper PRIVATE pairfall_game pairfall_engine pairfall_warnings)
add_test(NAME e2e_save_survives_sigkill
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/save_kill_check.py --helper $<TARGET_FILE:save_kill_helper>
          --exe $<TARGET_FILE:pairfall>)
set_tests_properties(e2e_save_survives_sigkill PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
