# Runs klonky once per script, in order, on one fresh data directory: what a script leaves in
# the save must be there for the next run. -DKLONKY=... -DDATA_DIR=... -DSCRIPTS=a|b|...
file(REMOVE_RECURSE "${DATA_DIR}")
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
foreach(script IN LISTS SCRIPTS)
    execute_process(COMMAND "${KLONKY}" --headless --data-dir "${DATA_DIR}" --script "${script}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${script} exited with ${result}")
    endif()
endforeach()
