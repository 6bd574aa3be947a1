# The start and settings screens' page views reach the analytics event log, in order.
#   cmake -DKLONKY=... -DWORK=DIR -DSCRIPT=FILE -P shell_page_views.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND "${KLONKY}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
    RESULT_VARIABLE result
    ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "expected exit 0, got ${result}\n${err}")
endif()
file(STRINGS "${WORK}/data/analytics/events.jsonl" lines)
set(names "")
foreach(line IN LISTS lines)
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    if(kind STREQUAL "page")
        list(APPEND names "${name}")
    endif()
endforeach()
if(NOT names STREQUAL "Start Screen;Settings Screen;Start Screen")
    message(FATAL_ERROR "expected the start, settings and start page views, got \"${names}\"")
endif()
