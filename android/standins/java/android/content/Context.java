package android.content;

import lacquerly.standins.Calls;
import lacquerly.standins.Device;

public abstract class Context {
    public abstract Context getApplicationContext();

    public void startActivity(Intent intent) {
        Calls.record(Calls.name(this) + ".startActivity(" + Calls.name(intent) + ")");
    }

    public int checkSelfPermission(String permission) {
        return Device.granted.contains(permission) ? android.content.pm.PackageManager.PERMISSION_GRANTED
                                                   : android.content.pm.PackageManager.PERMISSION_DENIED;
    }
}
