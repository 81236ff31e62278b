package lacquerly.jnitest;

import android.content.Context;
import lacquerly.standins.Calls;

/** A gallery utility that records the game's four calls and answers with a set folder. */
public class RecordingGallery {
    public static String folder = "/storage/emulated/0/Pictures/";

    public static RecordingGallery CreateInstance() {
        RecordingGallery gallery = new RecordingGallery();
        Calls.record("RecordingGallery.CreateInstance() -> " + Calls.name(gallery));
        return gallery;
    }

    public void setContext(Context context) {
        Calls.record(Calls.name(this) + ".setContext(" + Calls.name(context) + ")");
    }

    public String returnGalleryFolder() {
        Calls.record(Calls.name(this) + ".returnGalleryFolder()");
        return folder;
    }

    public void RefreshGallery(String path) {
        Calls.record(Calls.name(this) + ".RefreshGallery(" + Calls.quoted(path) + ")");
    }
}
