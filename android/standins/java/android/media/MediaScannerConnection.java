package android.media;

import android.content.Context;
import android.net.Uri;
import lacquerly.standins.Calls;

public class MediaScannerConnection {
    public interface OnScanCompletedListener {
        void onScanCompleted(String path, Uri uri);
    }

    public static void scanFile(Context context, String[] paths, String[] mimeTypes, OnScanCompletedListener callback) {
        Calls.record("MediaScannerConnection.scanFile(" + Calls.name(context) + ", [" + String.join(", ", paths) + "], "
                     + (mimeTypes == null ? "null" : "[" + String.join(", ", mimeTypes) + "]") + ", " + callback + ")");
    }
}
