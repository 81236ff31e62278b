package android.util;

import lacquerly.standins.Calls;

public final class Log {
    public static int w(String tag, String message) {
        Calls.record("Log.w(" + tag + ": " + message + ")");
        return 0;
    }
}
