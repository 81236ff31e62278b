package android.app;

import android.content.ContextWrapper;
import android.os.Bundle;
import lacquerly.standins.Calls;
import lacquerly.standins.Device;
import lacquerly.standins.UiThread;

public class Activity extends ContextWrapper {
    private boolean finishing;

    public Activity() {
        Calls.record("new " + Calls.name(this));
    }

    /** As on Android: at once when called on the UI thread, else posted to it. */
    public final void runOnUiThread(Runnable action) {
        Calls.record(Calls.name(this) + ".runOnUiThread(" + action.getClass().getName() + ")");
        if (Device.refusePosts) throw new IllegalStateException("the activity is finishing");
        if (UiThread.isCurrent()) {
            action.run();
        } else {
            UiThread.post(action);
        }
    }

    protected void onCreate(Bundle savedInstanceState) {
        Calls.record(Calls.name(this) + ".onCreate (Activity)");
    }

    protected void onDestroy() {
        Calls.record(Calls.name(this) + ".onDestroy (Activity)");
    }

    public void onBackPressed() {
        finish();
    }

    public void finish() {
        finishing = true;
        Calls.record(Calls.name(this) + ".finish()");
    }

    public boolean isFinishing() {
        return finishing;
    }

    /** The stand-in player answers later on the UI thread, as Device.permissionAnswer says. */
    public final void requestPermissions(String[] permissions, int requestCode) {
        Calls.record(Calls.name(this) + ".requestPermissions(" + String.join(", ", permissions) + "; " + requestCode + ")");
        final String answer = Device.permissionAnswer;
        if (answer == null) return;
        UiThread.post(() -> {
            int[] results = new int[permissions.length];
            for (int i = 0; i < permissions.length; ++i) {
                if (answer.equals("allow")) Device.granted.add(permissions[i]);
                results[i] = Device.granted.contains(permissions[i]) ? 0 : -1;
            }
            onRequestPermissionsResult(requestCode, permissions, results);
        });
    }

    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        Calls.record(Calls.name(this) + ".onRequestPermissionsResult(" + requestCode + ")");
    }
}
