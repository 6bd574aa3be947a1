# A copy of the shipped content with one broken file laid over it: --validate-content (or the
# run ARGS asks for) must refuse it (exit 1) with a message naming the file, the entry and the field.
# cmake -DKLONKY=exe -DCONTENT=dir -DBROKEN=file -DTARGET=relative/path -DWORK=dir
#       -DEXPECT=regex [-DARGS=arg|arg] -P ValidateBrokenCopy.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
file(COPY_FILE "${BROKEN}" "${WORK}/${TARGET}")
if(DEFINED ARGS)
    string(REPLACE "|" ";" ARGS "${ARGS}")
else()
    set(ARGS --validate-content)
endif()
execute_process(COMMAND "${KLONKY}" ${ARGS} --content-dir "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "expected exit 1, got ${rc}: ${out}${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
    message(FATAL_ERROR "the message does not match ${EXPECT}: ${err}")
endif()
message(STATUS "refused: ${err}")
