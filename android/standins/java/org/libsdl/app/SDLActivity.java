package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;
import lacquerly.standins.Calls;

/** Only what the game's activity builds on: the libraries to load, the lifecycle, the back key. */
public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        Calls.record(Calls.name(this) + ".onCreate (SDLActivity) loads " + String.join(", ", getLibraries()));
    }

    @Override
    protected void onDestroy() {
        Calls.record(Calls.name(this) + ".onDestroy (SDLActivity)");
    }

    @Override
    public void onBackPressed() {
        super.onBackPressed();
    }
}
