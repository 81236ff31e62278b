package android.os;

import lacquerly.standins.UiThread;

/** The stand-in UI thread's looper is the main one; other threads have none. */
public final class Looper {
    private static final Looper main = new Looper();

    private Looper() {
    }

    public static Looper getMainLooper() {
        return main;
    }

    public static Looper myLooper() {
        return UiThread.isCurrent() ? main : null;
    }
}
