# The game's libraries for Android, built from their sources with the NDK, beside the game. Each folder is a release
# of the version Debian ships for the desktop build, unpacked into SOLITAIRE_ANDROID_DEPS as the README's Android section says.
# The targets carry the names the desktop's packages give them, so the rest of the build does not tell them apart.
set(SOLITAIRE_ANDROID_DEPS ${PROJECT_SOURCE_DIR}/android/deps CACHE PATH "Folder with the libraries' sources for Android")

set(SOLITAIRE_SDL2_SOURCE ${SOLITAIRE_ANDROID_DEPS}/SDL2-2.26.5)
set(SOLITAIRE_SDL2_TTF_SOURCE ${SOLITAIRE_ANDROID_DEPS}/SDL2_ttf-2.20.1)
set(SOLITAIRE_SDL2_IMAGE_SOURCE ${SOLITAIRE_ANDROID_DEPS}/SDL2_image-2.6.3)
set(SOLITAIRE_SDL2_MIXER_SOURCE ${SOLITAIRE_ANDROID_DEPS}/SDL2_mixer-2.6.2)
set(SOLITAIRE_SPDLOG_SOURCE ${SOLITAIRE_ANDROID_DEPS}/spdlog-1.10.0)
set(SOLITAIRE_JSON_SOURCE ${SOLITAIRE_ANDROID_DEPS}/json-3.11.2)
set(SOLITAIRE_RAPIDJSON_SOURCE ${SOLITAIRE_ANDROID_DEPS}/rapidjson-1.1.0)
set(SOLITAIRE_CLI11_SOURCE ${SOLITAIRE_ANDROID_DEPS}/CLI11-2.1.2)
set(SOLITAIRE_SQLITE_SOURCE ${SOLITAIRE_ANDROID_DEPS}/sqlite-amalgamation-3400100)

# One file each that only a complete unpacked release has.
set(missing "")
foreach(marker ${SOLITAIRE_SDL2_SOURCE}/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java
               ${SOLITAIRE_SDL2_TTF_SOURCE}/external/freetype/CMakeLists.txt
               ${SOLITAIRE_SDL2_IMAGE_SOURCE}/CMakeLists.txt
               ${SOLITAIRE_SDL2_MIXER_SOURCE}/CMakeLists.txt
               ${SOLITAIRE_SPDLOG_SOURCE}/CMakeLists.txt
               ${SOLITAIRE_JSON_SOURCE}/single_include/nlohmann/json.hpp
               ${SOLITAIRE_RAPIDJSON_SOURCE}/include/rapidjson/reader.h
               ${SOLITAIRE_CLI11_SOURCE}/include/CLI/CLI.hpp
               ${SOLITAIRE_SQLITE_SOURCE}/sqlite3.c)
  if(NOT EXISTS ${marker})
    string(APPEND missing "\n  ${marker}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The Android build needs the libraries' sources in ${SOLITAIRE_ANDROID_DEPS} "
                      "(the README's Android section lists them); missing:${missing}")
endif()

enable_language(C)

# SDL itself, shared: its Java activity loads libSDL2.so first and the game's libmain.so last. SDL's Java code also
# loads the libhidapi.so this builds, and stops the app with an error dialog if it is missing, so HIDAPI stays on.
set(SDL_SHARED ON)
set(SDL_STATIC OFF)
set(SDL_TEST OFF)
add_subdirectory(${SOLITAIRE_SDL2_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2)

# The satellite libraries, shared like SDL (the activity loads them by name), with only what the game reads:
# TrueType through the FreeType that comes with SDL_ttf; PNG through the decoder built into SDL_image; WAV (and, at
# no cost, Ogg Vorbis) through the decoders built into SDL_mixer.
set(BUILD_SHARED_LIBS ON)
set(SDL2TTF_VENDORED ON)
set(SDL2TTF_HARFBUZZ OFF)
set(SDL2TTF_SAMPLES OFF)
set(SDL2TTF_INSTALL OFF)
add_subdirectory(${SOLITAIRE_SDL2_TTF_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_ttf)

set(SDL2IMAGE_VENDORED OFF)
set(SDL2IMAGE_BACKEND_STB ON)
set(SDL2IMAGE_AVIF OFF)
set(SDL2IMAGE_JXL OFF)
set(SDL2IMAGE_TIF OFF)
set(SDL2IMAGE_WEBP OFF)
set(SDL2IMAGE_SAMPLES OFF)
set(SDL2IMAGE_INSTALL OFF)
add_subdirectory(${SOLITAIRE_SDL2_IMAGE_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_image)

set(SDL2MIXER_VENDORED OFF)
set(SDL2MIXER_CMD OFF)
set(SDL2MIXER_FLAC OFF)
set(SDL2MIXER_MOD OFF)
set(SDL2MIXER_MIDI OFF)
set(SDL2MIXER_MP3 OFF)
set(SDL2MIXER_OPUS OFF)
set(SDL2MIXER_VORBIS STB)
set(SDL2MIXER_WAVE ON)
set(SDL2MIXER_SAMPLES OFF)
set(SDL2MIXER_INSTALL OFF)
add_subdirectory(${SOLITAIRE_SDL2_MIXER_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_mixer)

# The rest goes into libmain.so.
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${SOLITAIRE_SPDLOG_SOURCE} ${CMAKE_BINARY_DIR}/deps/spdlog)

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${SOLITAIRE_JSON_SOURCE}/single_include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_library(RapidJSON INTERFACE)
target_include_directories(RapidJSON SYSTEM INTERFACE ${SOLITAIRE_RAPIDJSON_SOURCE}/include)
add_library(RapidJSON::RapidJSON ALIAS RapidJSON)

add_library(CLI11 INTERFACE)
target_include_directories(CLI11 SYSTEM INTERFACE ${SOLITAIRE_CLI11_SOURCE}/include)
add_library(CLI11::CLI11 ALIAS CLI11)

add_library(sqlite3 STATIC ${SOLITAIRE_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${SOLITAIRE_SQLITE_SOURCE})
# The game opens its one database file; it loads no extensions.
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
target_link_libraries(sqlite3 PRIVATE m)
add_library(SQLite::SQLite3 ALIAS sqlite3)
