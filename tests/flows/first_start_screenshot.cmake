# A fresh install's first run to a screenshot: the first start is logged, the picture is
# written and the start screen's page view is in the analytics event log.
#   cmake -DKLONKY=... -DWORK=DIR -P first_start_screenshot.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND "${KLONKY}" --headless --frames 120 --screenshot "${WORK}/s.png" --data-dir "${WORK}/data"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "expected exit 0, got ${result}\n${err}")
endif()
string(FIND "${out}${err}" "KLONKYBATTLES: FIRST START" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the log does not hold the first start:\n${out}${err}")
endif()
if(NOT EXISTS "${WORK}/s.png")
    message(FATAL_ERROR "no screenshot written")
endif()
file(READ "${WORK}/s.png" header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${WORK}/s.png is not a PNG")
endif()
file(STRINGS "${WORK}/data/analytics/events.jsonl" lines)
set(found FALSE)
foreach(line IN LISTS lines)
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    if(kind STREQUAL "page" AND name STREQUAL "Start Screen")
        set(found TRUE)
    endif()
endforeach()
if(NOT found)
    message(FATAL_ERROR "no \"Start Screen\" page view in the event log:\n${lines}")
endif()
