# A save edited by a script the way a fault would leave it (EDIT: a set-store line) stops the
# autoplayer at its first step: exit 1, naming the step, the seed and the store key.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/edit.txt" "${EDIT}\nwait 0.1\n")
execute_process(
    COMMAND "${KLONKY}" --headless --data-dir "${WORK}/save" --script "${WORK}/edit.txt"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "editing the save exited ${result}:\n${output}")
endif()
execute_process(
    COMMAND "${KLONKY}" --autoplay 1 --seed 4 --headless --data-dir "${WORK}/save"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 1)
    message(FATAL_ERROR "the autoplayer exited ${result}, not 1:\n${output}")
endif()
string(FIND "${output}" "broken invariant at step 1, seed 4, key \"${KEY}\"" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the report does not name step 1, seed 4 and the key ${KEY}:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
