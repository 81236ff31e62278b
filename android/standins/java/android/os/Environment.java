package android.os;

import java.io.File;
import lacquerly.standins.Calls;
import lacquerly.standins.Device;

public class Environment {
    public static final String DIRECTORY_PICTURES = "Pictures";
    public static final String MEDIA_MOUNTED = "mounted";

    public static String getExternalStorageState() {
        return Device.storageState;
    }

    public static File getExternalStoragePublicDirectory(String type) {
        Calls.record("Environment.getExternalStoragePublicDirectory(" + Calls.quoted(type) + ")");
        return Device.storageRoot == null ? null : new File(Device.storageRoot, type);
    }
}
