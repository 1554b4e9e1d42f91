package com.kerrowan.solitaire;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, loading the native libraries the CMake build makes, SDL's first and the game's
 * libmain.so (with SDL_main) last.
 */
public class SolitaireActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
