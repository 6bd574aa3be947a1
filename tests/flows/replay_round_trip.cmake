# A session recorded from a fresh install, then replayed into another fresh data directory:
# both stores must hold the same rows, byte for byte. A broken replay is refused with exit 2.
# -DKLONKY=<binary> -DSCRIPT=<session script> -DWORK=<scratch dir>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${KLONKY} --headless --data-dir ${WORK}/played --clock "12/24/2026 10:00:00"
                        --record ${WORK}/session.replay --script ${SCRIPT}
    RESULT_VARIABLE played OUTPUT_QUIET ERROR_VARIABLE playedLog)
if(NOT played EQUAL 0)
    message(FATAL_ERROR "the recorded session failed (${played}): ${playedLog}")
endif()
execute_process(COMMAND ${KLONKY} --data-dir ${WORK}/replayed --replay ${WORK}/session.replay
    RESULT_VARIABLE replayed OUTPUT_QUIET ERROR_VARIABLE replayedLog)
if(NOT replayed EQUAL 0)
    message(FATAL_ERROR "the replay failed (${replayed}): ${replayedLog}")
endif()
find_program(SQLITE3 sqlite3 REQUIRED)
foreach(run played replayed)
    execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/save.db .dump
        OUTPUT_VARIABLE dump_${run} RESULT_VARIABLE dumped)
    if(NOT dumped EQUAL 0)
        message(FATAL_ERROR "cannot read the ${run} store")
    endif()
endforeach()
if(NOT dump_played STREQUAL dump_replayed)
    file(WRITE ${WORK}/played.sql "${dump_played}")
    file(WRITE ${WORK}/replayed.sql "${dump_replayed}")
    message(FATAL_ERROR "the replay ended with another store: compare ${WORK}/played.sql and ${WORK}/replayed.sql")
endif()
# The session really played: the first hatch and the battle's moves are in the store.
foreach(key EggsHatched TutorialFIRST_MOVE TutorialSECOND_MOVE)
    if(NOT dump_played MATCHES "'${key}'")
        message(FATAL_ERROR "the recorded session left no ${key}: ${dump_played}")
    endif()
endforeach()

file(WRITE ${WORK}/broken.replay "klonky-replay 1\nseed 1\nf nonsense\n")
execute_process(COMMAND ${KLONKY} --data-dir ${WORK}/broken --replay ${WORK}/broken.replay
    RESULT_VARIABLE refused ERROR_VARIABLE refusedLog OUTPUT_QUIET)
if(NOT refused EQUAL 2 OR NOT refusedLog MATCHES "line 3: not a frame")
    message(FATAL_ERROR "a broken replay was not refused (${refused}): ${refusedLog}")
endif()
