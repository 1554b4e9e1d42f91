# Runs the game headless and checks that it wrote a PNG of the asked size.
# Variables: GAME, SCENE, WIDTH, HEIGHT, WORK (a scratch folder), ASSETS; LAUNCHER (the emulator, or empty).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(png ${WORK}/shot.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOLITAIRE_ASSETS=${ASSETS} SDL_AUDIODRIVER=dummy
          ${LAUNCHER} ${GAME} --headless --scene ${SCENE} --size ${WIDTH}x${HEIGHT} --seed 1 --frames 10
          --data-dir ${WORK}/data --screenshot ${png}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no screenshot was written")
endif()
# The IHDR chunk holds the width and height as big-endian 32-bit numbers at bytes 16 and 20.
file(READ ${png} header LIMIT 24 HEX)
string(SUBSTRING ${header} 0 16 signature)
string(SUBSTRING ${header} 32 8 w)
string(SUBSTRING ${header} 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL ${WIDTH} OR NOT h EQUAL ${HEIGHT})
  message(FATAL_ERROR "expected a ${WIDTH}x${HEIGHT} PNG, got signature ${signature} and ${w}x${h}")
endif()
