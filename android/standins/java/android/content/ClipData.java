package android.content;

import android.net.Uri;
import lacquerly.standins.Calls;

public class ClipData {
    private final String text;

    private ClipData(String text) {
        this.text = text;
    }

    public static ClipData newRawUri(CharSequence label, Uri uri) {
        ClipData clip = new ClipData("ClipData(" + Calls.quoted(label) + ", " + uri + ")");
        Calls.record("ClipData.newRawUri(" + Calls.quoted(label) + ", " + uri + ")");
        return clip;
    }

    @Override
    public String toString() {
        return text;
    }
}
