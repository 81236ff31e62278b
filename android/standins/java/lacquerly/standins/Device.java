package lacquerly.standins;

import java.util.HashSet;
import java.util.Set;

/** The device the stand-ins pretend to be; tests set it before each case. */
public final class Device {
    /** The shared storage root; null for a device without one. */
    public static String storageRoot;
    /** What Environment.getExternalStorageState() reports. */
    public static String storageState = "mounted";
    /** Permissions granted to the app. */
    public static final Set<String> granted = new HashSet<>();
    /** How the player answers a permission request: "allow", "deny", or null for never. */
    public static String permissionAnswer;
    /** Set to make Activity.runOnUiThread refuse the task, as a finishing activity's looper would. */
    public static boolean refusePosts;

    private Device() {
    }

    public static void reset() {
        storageRoot = null;
        storageState = "mounted";
        granted.clear();
        refusePosts = false;
        permissionAnswer = null;
        android.os.Build.VERSION.SDK_INT = 34;
    }
}
