# A fresh install's first hatch, headless: the script plays it, then the event log in the
# data directory holds the overlay's page view and the hatch, counted as bought (a first egg
# is no free egg held).
#   cmake -DKLONKY=... -DWORK=DIR -DSCRIPT=FILE -P hatch_first_hatch.cmake
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND "${KLONKY}" --headless --seed 3 --data-dir "${WORK}" --script "${SCRIPT}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the flow exited ${result}:\n${output}")
endif()
file(STRINGS "${WORK}/analytics/events.jsonl" lines)
set(seenPage FALSE)
set(seenHatch FALSE)
foreach(line IN LISTS lines)
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    string(JSON parameter GET "${line}" parameter)
    if(kind STREQUAL "page" AND name STREQUAL "Hatch Screen")
        set(seenPage TRUE)
    elseif(kind STREQUAL "event" AND name STREQUAL "Egg Hatch" AND parameter STREQUAL "Bought")
        set(seenHatch TRUE)
    endif()
endforeach()
if(NOT seenPage OR NOT seenHatch)
    message(FATAL_ERROR "expected the Hatch Screen page view and a bought Egg Hatch, got:\n${lines}")
endif()
