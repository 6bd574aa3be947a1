# A screen's page view, once the analytics set-up is done, is a line of the event log in the
# data directory.
#   cmake -DKLONKY=... -DWORK=DIR -P analytics_event_log.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The set-up is over before the first frame, so the battle shown with the scene and the one
# started later both reach the log, in order.
file(WRITE "${WORK}/script.txt"
    "frames 10\n"
    "start-battle kong:5 barney:5\n"
    "frames 2\n")
execute_process(
    COMMAND "${KLONKY}" --battle Barney:8,Kong:8 --headless --seed 3 --data-dir "${WORK}/data"
            --script "${WORK}/script.txt"
    RESULT_VARIABLE result
    ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "expected exit 0, got ${result}\n${err}")
endif()
file(STRINGS "${WORK}/data/analytics/events.jsonl" lines)
list(LENGTH lines count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two lines in the event log, got ${count}:\n${lines}")
endif()
foreach(line IN LISTS lines)
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    if(NOT kind STREQUAL "page" OR NOT name STREQUAL "Battle Screen")
        message(FATAL_ERROR "expected the battle screen's page views, got ${lines}")
    endif()
endforeach()
