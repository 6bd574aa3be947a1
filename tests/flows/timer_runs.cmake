# Runs the game headless on a fresh data directory once or twice, each run with its own fake
# clock and script, in a time zone with daylight saving: what the first run saves the second
# reads, as a restart would. Fails at the first run that does not exit 0.
file(REMOVE_RECURSE "${WORK}")
foreach(run 1 2)
    if(NOT DEFINED SCRIPT${run})
        break()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=Europe/Berlin
                "${KLONKY}" --headless --data-dir "${WORK}" --clock "${CLOCK${run}}"
                --script "${SCRIPT${run}}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run} (${SCRIPT${run}}) exited ${result}:\n${output}")
    endif()
endforeach()
