# One pair of Level1 played headless, landscape and portrait: a card half turned during its
# turn, the pair gone 1.5 s after the second click, every other card still face down.
add_test(NAME e2e_cards_pair_fades
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cards_pair_check.py --exe $<TARGET_FILE:pairfall>
          --scene-file ${PAIRFALL_CONTENT_DIR}/scenes/Level1.json)
add_test(NAME e2e_cards_pair_fades_portrait
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cards_pair_check.py --exe $<TARGET_FILE:pairfall>
          --scene-file ${PAIRFALL_CONTENT_DIR}/scenes/Level1.json --size 360x640)
set_tests_properties(e2e_cards_pair_fades e2e_cards_pair_fades_portrait PROPERTIES ENVIRONMENT "${PAIRFALL_E2E_ENV}")
