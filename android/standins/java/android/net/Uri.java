package android.net;

import android.os.Parcelable;
import lacquerly.standins.Calls;

public abstract class Uri implements Parcelable, Comparable<Uri> {
    public static Uri parse(String text) {
        Uri uri = new StringUri(text);
        Calls.record("Uri.parse(" + Calls.quoted(text) + ")");
        return uri;
    }

    @Override
    public int compareTo(Uri other) {
        return toString().compareTo(other.toString());
    }

    private static final class StringUri extends Uri {
        private final String text;

        StringUri(String text) {
            this.text = text;
        }

        @Override
        public String toString() {
            return "Uri(" + text + ")";
        }
    }
}
