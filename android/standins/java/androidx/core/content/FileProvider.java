package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import lacquerly.standins.Calls;

public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        Calls.record("FileProvider.getUriForFile(" + Calls.name(context) + ", " + Calls.quoted(authority) + ", "
                     + Calls.quoted(file.getPath()) + ")");
        return Uri.parse("content://" + authority + "/shared/" + file.getName());
    }
}
