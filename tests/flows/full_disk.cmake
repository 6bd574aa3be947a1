# Plays headless on a "full disk": the game's files may not grow past a size its save soon
# outgrows (writes beyond it fail as they do when the disk is full). Quitting with changes still
# unsaved retries for a moment, then exits 1 and says how many changes were lost. (The notice
# the player sees meanwhile is checked in the shell's tests: when the writer's failure arrives
# depends on the disk, not on the frame.)
#   cmake -DKLONKY=... -DWORK=DIR -P full_disk.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A value far larger than the cap, so the first commit that holds it cannot fit.
string(REPEAT "x" 60000 big)
file(WRITE "${WORK}/script.txt"
    "frames 2\n"
    "expect-hidden SaveNotice/banner\n"
    "set-store progress \"${big}\"\n"
    "frames 3\n")
# 48 KiB: room for the fresh save and its 32 KiB shared-memory file, not for the value. The
# signal a write past the cap raises is ignored, so the write fails with an error instead.
execute_process(
    COMMAND bash -c "trap '' XFSZ; ulimit -f 48; exec \"$@\"" bash
            "${KLONKY}" --headless --data-dir "${WORK}/data" --script "${WORK}/script.txt"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT result EQUAL 1)
    message(FATAL_ERROR "expected exit 1, got ${result}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if("${out}${err}" MATCHES "script\\.txt:[0-9]+:")
    message(FATAL_ERROR "the script failed:\n${err}")
endif()
if(NOT err MATCHES "klonky: [0-9]+ change\\(s\\) could not be saved \\(saving to [^\n]*save\\.db failed: [^\n]+\\)")
    message(FATAL_ERROR "no line saying what could not be saved on stderr:\n${err}")
endif()
message(STATUS "exit ${result}: ${err}")
