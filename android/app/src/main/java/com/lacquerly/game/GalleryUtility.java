package com.lacquerly.game;

import android.content.Context;
import android.media.MediaScannerConnection;
import android.os.Environment;
import android.util.Log;
import java.io.File;

/**
 * The device's picture gallery, as the game uses it through the native bridge:
 * CreateInstance, setContext with the activity, then returnGalleryFolder and RefreshGallery.
 * The game writes its pictures itself, by path, under the folder returned here; where
 * Android wants the storage permission for that, asking for it is part of finding the folder.
 */
public final class GalleryUtility {
    private static final String TAG = "Lacquerly";

    private Context context;

    public static GalleryUtility CreateInstance() {
        return new GalleryUtility();
    }

    public void setContext(Context context) {
        this.context = context;
    }

    /**
     * The shared pictures folder with a trailing separator, since the game appends its own
     * folder name to it directly; "" when the device has no such folder to write to.
     */
    public String returnGalleryFolder() {
        if (context instanceof LacquerlyActivity && !((LacquerlyActivity) context).awaitGalleryPermission()) {
            Log.w(TAG, "the storage permission was refused; no gallery folder");
            return "";
        }
        if (!Environment.MEDIA_MOUNTED.equals(Environment.getExternalStorageState())) return "";
        File pictures = Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES);
        if (pictures == null) return "";
        if (!pictures.isDirectory() && !pictures.mkdirs()) return "";
        return pictures.getAbsolutePath() + File.separator;
    }

    /**
     * Registers the picture at path with the media store, so that it shows in the gallery
     * apps. The scanner works out the type from the file name.
     */
    public void RefreshGallery(String path) {
        if (context == null) {
            Log.w(TAG, "RefreshGallery before setContext; not registered: " + path);
            return;
        }
        // The application context: a scan that outlives the activity must not keep it alive.
        MediaScannerConnection.scanFile(context.getApplicationContext(), new String[] {path}, null, null);
    }
}
