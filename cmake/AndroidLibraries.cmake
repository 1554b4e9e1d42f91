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
set(SOLITAIRE_OPENSSL_SOURCE ${SOLITAIRE_ANDROID_DEPS}/openssl-3.0.22)
set(SOLITAIRE_CURL_SOURCE ${SOLITAIRE_ANDROID_DEPS}/curl-7.88.1)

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
               ${SOLITAIRE_SQLITE_SOURCE}/sqlite3.c
               ${SOLITAIRE_OPENSSL_SOURCE}/Configure
               ${SOLITAIRE_CURL_SOURCE}/CMakeLists.txt)
  if(NOT EXISTS ${marker})
    string(APPEND missing "\n  ${marker}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The Android build needs the libraries' sources in ${SOLITAIRE_ANDROID_DEPS} "
                      "(the README's Android section lists them); missing:${missing}")
endif()

enable_language(C)

# The libraries' own CMake files are older than the options they are given here: set() must reach their option().
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)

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
# The game opens its one database file; it loads no extensions. An app has no writable temporary folder that SQLite
# knows of (no /tmp, no /var/tmp), so its temporary tables stay in memory.
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_TEMP_STORE=3)
target_link_libraries(sqlite3 PRIVATE m)
add_library(SQLite::SQLite3 ALIAS sqlite3)

# OpenSSL (the sealed reports, and curl's TLS) with its own Configure for the NDK, static; then curl over it, static,
# HTTPS only. Both are built by their own build systems as steps of this one, with the NDK's compilers, and the game
# links what they install into the build tree.
include(ExternalProject)
if(ANDROID_ABI STREQUAL "arm64-v8a")
  set(openssl_target android-arm64)
elseif(ANDROID_ABI STREQUAL "x86_64")
  set(openssl_target android-x86_64)
else()
  message(FATAL_ERROR "The Android build knows arm64-v8a and x86_64, not ${ANDROID_ABI}")
endif()
if(DEFINED ANDROID_PLATFORM_LEVEL)
  set(android_api ${ANDROID_PLATFORM_LEVEL})
else()
  set(android_api ${CMAKE_SYSTEM_VERSION})
endif()
if(CMAKE_ANDROID_NDK)
  set(android_ndk ${CMAKE_ANDROID_NDK})
else()
  set(android_ndk ${ANDROID_NDK})
endif()
# OpenSSL's Configure finds the NDK's clang on the PATH and the NDK itself by ANDROID_NDK_ROOT.
get_filename_component(ndk_bin ${CMAKE_C_COMPILER} DIRECTORY)
find_program(SOLITAIRE_MAKE NAMES make gmake REQUIRED)
find_program(SOLITAIRE_PERL NAMES perl REQUIRED)
set(openssl_env ${CMAKE_COMMAND} -E env ANDROID_NDK_ROOT=${android_ndk} "PATH=${ndk_bin}:$ENV{PATH}")
set(openssl_prefix ${CMAKE_BINARY_DIR}/deps/openssl)
set(openssl_libraries ${openssl_prefix}/lib/libssl.a ${openssl_prefix}/lib/libcrypto.a)
ExternalProject_Add(openssl_build
  SOURCE_DIR ${SOLITAIRE_OPENSSL_SOURCE}
  BINARY_DIR ${CMAKE_BINARY_DIR}/deps/openssl-build
  INSTALL_DIR ${openssl_prefix}
  CONFIGURE_COMMAND ${openssl_env} ${SOLITAIRE_PERL} ${SOLITAIRE_OPENSSL_SOURCE}/Configure ${openssl_target}
                    -D__ANDROID_API__=${android_api} no-shared no-tests no-docs no-engine no-dso
                    --prefix=<INSTALL_DIR> --libdir=lib
  BUILD_COMMAND ${openssl_env} ${SOLITAIRE_MAKE} build_libs
  INSTALL_COMMAND ${openssl_env} ${SOLITAIRE_MAKE} install_dev
  BUILD_BYPRODUCTS ${openssl_libraries})
# The imported folders must be there when the build is configured, before the step has filled them.
file(MAKE_DIRECTORY ${openssl_prefix}/include)

add_library(solitaire_openssl_crypto INTERFACE)
target_include_directories(solitaire_openssl_crypto SYSTEM INTERFACE ${openssl_prefix}/include)
target_link_libraries(solitaire_openssl_crypto INTERFACE ${openssl_prefix}/lib/libcrypto.a)
add_dependencies(solitaire_openssl_crypto openssl_build)
add_library(OpenSSL::Crypto ALIAS solitaire_openssl_crypto)

set(curl_prefix ${CMAKE_BINARY_DIR}/deps/curl)
ExternalProject_Add(curl_build
  SOURCE_DIR ${SOLITAIRE_CURL_SOURCE}
  BINARY_DIR ${CMAKE_BINARY_DIR}/deps/curl-build
  INSTALL_DIR ${curl_prefix}
  DEPENDS openssl_build
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
             -DANDROID_ABI=${ANDROID_ABI}
             -DANDROID_PLATFORM=android-${android_api} -DANDROID_STL=${ANDROID_STL}
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DCMAKE_INSTALL_LIBDIR=lib
             -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF
             -DCURL_USE_OPENSSL=ON -DOPENSSL_ROOT_DIR=${openssl_prefix} -DOPENSSL_USE_STATIC_LIBS=ON
             -DHTTP_ONLY=ON -DCURL_ZLIB=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF
             -DCURL_DISABLE_LDAP=ON -DENABLE_UNIX_SOCKETS=OFF
             # No bundle is found when cross-compiling: the device's own authorities, in OpenSSL's hashed form.
             -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=/system/etc/security/cacerts
  BUILD_BYPRODUCTS ${curl_prefix}/lib/libcurl.a)
file(MAKE_DIRECTORY ${curl_prefix}/include)

add_library(solitaire_curl INTERFACE)
target_include_directories(solitaire_curl SYSTEM INTERFACE ${curl_prefix}/include)
target_compile_definitions(solitaire_curl INTERFACE CURL_STATICLIB)
target_link_libraries(solitaire_curl INTERFACE ${curl_prefix}/lib/libcurl.a ${openssl_libraries})
add_dependencies(solitaire_curl curl_build)
add_library(CURL::libcurl ALIAS solitaire_curl)
