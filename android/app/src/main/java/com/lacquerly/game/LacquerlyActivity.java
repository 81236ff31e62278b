package com.lacquerly.game;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL runs the native game in it; the native side finds it through
 * the static field currentActivity, as the engine's player class.
 */
public class LacquerlyActivity extends SDLActivity {
    /** The activity the game runs in; read by the native bridge from the game's thread. */
    public static volatile Activity currentActivity;

    private static final String WRITE_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    private static final int GALLERY_PERMISSION_REQUEST = 1;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL loads and starts the game, which may ask for it at once.
        currentActivity = this;
        super.onCreate(savedInstanceState);
        askForGalleryPermission();
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }

    /**
     * The game answers the back key itself (it closes the open pop-up or presses the
     * scene's back button; the main menu quits), so the system must not finish the activity.
     */
    @Override
    public void onBackPressed() {
    }

    /**
     * Up to Android 10 the game writes into the shared pictures folder by path, which needs
     * the storage permission, asked for at run time from Android 6 on. From Android 11 on an
     * app may add its own pictures there without any permission.
     */
    private void askForGalleryPermission() {
        if (Build.VERSION.SDK_INT < 23 || Build.VERSION.SDK_INT > 29) return;
        if (checkSelfPermission(WRITE_STORAGE) == PackageManager.PERMISSION_GRANTED) return;
        requestPermissions(new String[] {WRITE_STORAGE}, GALLERY_PERMISSION_REQUEST);
    }
}
