package com.kerrowan.solitaire;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, loading the native libraries the CMake build makes, SDL's first and the game's
 * libmain.so (with SDL_main) last. The game draws edge to edge, under a display cut-out too, and is told which parts
 * of the screen the cut-out covers, so its panels keep clear of them.
 */
public class SolitaireActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.KITKAT_WATCH) {
            getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
                @Override
                public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                    reportSafeInsets(insets);
                    return view.onApplyWindowInsets(insets);
                }
            });
        }
    }

    // The cut-out's insets in pixels; none before Android 9, which keeps the window clear of cut-outs itself.
    private static void reportSafeInsets(WindowInsets insets) {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                top = cutout.getSafeInsetTop();
                bottom = cutout.getSafeInsetBottom();
                left = cutout.getSafeInsetLeft();
                right = cutout.getSafeInsetRight();
            }
        }
        try {
            nativeSetSafeInsets(top, bottom, left, right);
        } catch (UnsatisfiedLinkError notLoaded) {
            // The native part did not load; SDL's activity says so to the player itself.
        }
    }

    private static native void nativeSetSafeInsets(int top, int bottom, int left, int right);
}
