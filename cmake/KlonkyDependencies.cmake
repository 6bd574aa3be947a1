# Every dependency comes from a Debian package (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
# The tests' loopback HTTP server.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(KLONKY_BENCH)
    find_package(benchmark REQUIRED)
endif()
# SDL2 and its companions for the window, drawing backends, text, pictures and sound.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# The desktop's notification service, for the game's reminders.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# HTTP for the game's downloads and uploads.
find_package(CURL REQUIRED)
