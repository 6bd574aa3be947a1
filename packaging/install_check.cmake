# `cmake --install` into a fresh prefix, then the installed game is run from there: it must find
# its content under share/, not in the source tree, and every desktop file must be in place.
# -DBUILD=<build dir> -DWORK=<scratch dir>
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(f bin/klonky share/applications/com.klonkybattles.game.desktop
        share/icons/hicolor/256x256/apps/com.klonkybattles.game.png
        share/metainfo/com.klonkybattles.game.metainfo.xml share/klonky/content/config/Keys.json)
    if(NOT EXISTS ${WORK}/prefix/${f})
        message(FATAL_ERROR "the install holds no ${f}")
    endif()
endforeach()
# With one installed file moved away the game must fail naming the installed folder: that
# proves which content it reads.
set(breeds ${WORK}/prefix/share/klonky/content/monsters/breeds.json)
file(RENAME ${breeds} ${breeds}.away)
execute_process(COMMAND ${WORK}/prefix/bin/klonky --headless --frames 3 --data-dir ${WORK}/data
    RESULT_VARIABLE broken ERROR_VARIABLE brokenErr OUTPUT_QUIET)
file(RENAME ${breeds}.away ${breeds})
if(broken EQUAL 0 OR NOT brokenErr MATCHES "share/klonky/content")
    message(FATAL_ERROR "the installed game did not read its installed content: ${brokenErr}")
endif()
execute_process(COMMAND ${WORK}/prefix/bin/klonky --headless --frames 10 --data-dir ${WORK}/data
    RESULT_VARIABLE ran OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the installed game did not run (${ran}): ${err}")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
        ${WORK}/prefix/share/metainfo/com.klonkybattles.game.metainfo.xml
        RESULT_VARIABLE valid OUTPUT_VARIABLE why)
    if(NOT valid EQUAL 0)
        message(FATAL_ERROR "the AppStream metadata does not validate: ${why}")
    endif()
endif()
