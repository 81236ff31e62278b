package com.lacquerly.game;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import android.os.Looper;
import android.util.Log;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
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
    // A dialog the system drops without an answer must not hold the game for ever.
    private static final long PERMISSION_ANSWER_LIMIT_SECONDS = 300;

    private final Object permissionLock = new Object();
    private CountDownLatch permissionAnswer;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL loads and starts the game, which may ask for it at once.
        currentActivity = this;
        super.onCreate(savedInstanceState);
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
     * app may add its own pictures there without any. It is asked for when the player first
     * saves a picture, where the question makes sense, not at start.
     */
    public static boolean needsGalleryPermission(Activity activity) {
        if (Build.VERSION.SDK_INT < 23 || Build.VERSION.SDK_INT > 29) return false;
        return activity.checkSelfPermission(WRITE_STORAGE) != PackageManager.PERMISSION_GRANTED;
    }

    /**
     * Asks the player for the storage permission and waits for the answer; true when the
     * gallery may be written. Called from the game's thread while it saves a picture (the
     * game shows nothing new while the system's dialog covers it). On the UI thread, which
     * the answer needs, it asks and returns false at once instead of waiting for itself.
     */
    public boolean awaitGalleryPermission() {
        if (!needsGalleryPermission(this)) return true;
        CountDownLatch answer = new CountDownLatch(1);
        synchronized (permissionLock) {
            permissionAnswer = answer;
        }
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                requestPermissions(new String[] {WRITE_STORAGE}, GALLERY_PERMISSION_REQUEST);
            }
        });
        if (Looper.myLooper() == Looper.getMainLooper()) return false;
        try {
            if (!answer.await(PERMISSION_ANSWER_LIMIT_SECONDS, TimeUnit.SECONDS))
                Log.w(TAG, "no answer to the storage permission; the picture is not copied to the gallery");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return !needsGalleryPermission(this);
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        super.onRequestPermissionsResult(requestCode, permissions, grantResults);
        if (requestCode != GALLERY_PERMISSION_REQUEST) return;
        synchronized (permissionLock) {
            if (permissionAnswer != null) permissionAnswer.countDown();
            permissionAnswer = null;
        }
    }

    private static final String TAG = "Lacquerly";
}
