# Our own code builds with warnings as errors; third-party headers come in as SYSTEM.
add_library(klonky_warnings INTERFACE)
target_compile_options(klonky_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
# GCC 12 at -O3 reports out-of-bounds and overlapping copies inside std::string concatenation
# that cannot happen (inlined small-string paths); the sanitizer build checks real bounds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(klonky_warnings INTERFACE -Wno-array-bounds -Wno-restrict
        -Wno-stringop-overread -Wno-stringop-overflow)
endif()

if(KLONKY_SANITIZE)
    # Out-of-range float-to-int casts are not part of "undefined" in GCC; stats and damage
    # go through such casts, so they are checked too.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Every library and executable of the project goes through this, so flags stay in one place.
function(klonky_target target)
    target_link_libraries(${target} PRIVATE klonky_warnings)
endfunction()
