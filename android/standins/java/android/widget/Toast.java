package android.widget;

import android.content.Context;
import lacquerly.standins.Calls;

public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private Toast() {
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        Toast toast = new Toast();
        Calls.record("Toast.makeText(" + Calls.name(context) + ", " + Calls.quoted(text) + ", " + duration + ") -> "
                     + Calls.name(toast));
        return toast;
    }

    public static Toast makeText(Context context, int resId, int duration) {
        Calls.record("Toast.makeText(Context, int resId, int) " + resId);
        return new Toast();
    }

    public void show() {
        Calls.record(Calls.name(this) + ".show()");
    }
}
