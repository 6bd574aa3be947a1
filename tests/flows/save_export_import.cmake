# --export-save and --import-save: a played save exported, imported into a fresh data directory
# and exported again gives the same bytes; a missing, cut or foreign file exits 1 and leaves
# the save as it was.
#   cmake -DKLONKY=... -DWORK=DIR -DSCRIPT=saved_games_picker.txt -P save_export_import.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run expected)
    execute_process(COMMAND "${KLONKY}" ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE err)
    if(NOT result EQUAL expected)
        message(FATAL_ERROR "klonky ${ARGN}: expected exit ${expected}, got ${result}\n${err}")
    endif()
endfunction()

run(0 --headless --data-dir "${WORK}/played" --script "${SCRIPT}")
run(0 --data-dir "${WORK}/played" --export-save "${WORK}/played.blob")
run(0 --data-dir "${WORK}/fresh" --import-save "${WORK}/played.blob")
run(0 --data-dir "${WORK}/fresh" --export-save "${WORK}/fresh.blob")
file(SHA256 "${WORK}/played.blob" played)
file(SHA256 "${WORK}/fresh.blob" fresh)
if(NOT played STREQUAL fresh)
    message(FATAL_ERROR "the imported save exports differently from the one it came from")
endif()

# A file cut after twenty bytes (CMake writes only text).
execute_process(COMMAND head -c 20 "${WORK}/played.blob" OUTPUT_FILE "${WORK}/cut.blob")
file(WRITE "${WORK}/foreign.blob" "this is a text file, not a save\n")
foreach(broken missing.blob cut.blob foreign.blob)
    run(1 --data-dir "${WORK}/fresh" --import-save "${WORK}/${broken}")
    run(0 --data-dir "${WORK}/fresh" --export-save "${WORK}/after.blob")
    file(SHA256 "${WORK}/after.blob" after)
    if(NOT after STREQUAL played)
        message(FATAL_ERROR "a failed import of ${broken} changed the save")
    endif()
endforeach()

# --save-folder keeps the saves where it says: the script's three saves land there, and none
# more in cloud/ of the data directory.
run(0 --headless --data-dir "${WORK}/played" --save-folder "${WORK}/synced" --script "${SCRIPT}")
foreach(folder synced played/cloud)
    file(GLOB saves "${WORK}/${folder}/*.klsave")
    list(LENGTH saves count)
    if(NOT count EQUAL 3)
        message(FATAL_ERROR "expected three saves in ${folder}, got ${count}: ${saves}")
    endif()
endforeach()
