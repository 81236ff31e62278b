package android.content;

import android.os.Parcelable;
import java.io.Serializable;
import lacquerly.standins.Calls;

/** Records each call with the overload it reached, as "putExtra(String, String)". */
public class Intent implements Parcelable {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

    public Intent() {
        Calls.record("new " + Calls.name(this));
    }

    public Intent(String action) {
        Calls.record("new " + Calls.name(this) + "(" + Calls.quoted(action) + ")");
    }

    public Intent setAction(String action) {
        return note("setAction(" + Calls.quoted(action) + ")");
    }

    public Intent setType(String type) {
        return note("setType(" + Calls.quoted(type) + ")");
    }

    public Intent addFlags(int flags) {
        return note("addFlags(" + flags + ")");
    }

    public Intent setFlags(int flags) {
        return note("setFlags(" + flags + ")");
    }

    public Intent putExtra(String name, String value) {
        return note("putExtra(String, String) " + Calls.quoted(name) + " " + Calls.quoted(value));
    }

    public Intent putExtra(String name, CharSequence value) {
        return note("putExtra(String, CharSequence) " + Calls.quoted(name) + " " + Calls.quoted(value));
    }

    public Intent putExtra(String name, Parcelable value) {
        return note("putExtra(String, Parcelable) " + Calls.quoted(name) + " " + value);
    }

    public Intent putExtra(String name, Serializable value) {
        return note("putExtra(String, Serializable) " + Calls.quoted(name) + " " + value);
    }

    public Intent putExtra(String name, int value) {
        return note("putExtra(String, int) " + Calls.quoted(name) + " " + value);
    }

    public Intent putExtra(String name, boolean value) {
        return note("putExtra(String, boolean) " + Calls.quoted(name) + " " + value);
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        Calls.record("Intent.createChooser(" + Calls.name(target) + ", " + Calls.quoted(title) + ") -> "
                     + Calls.name(chooser));
        return chooser;
    }

    @Override
    public String toString() {
        return Calls.name(this);
    }

    private Intent note(String call) {
        Calls.record(Calls.name(this) + "." + call);
        return this;
    }
}
