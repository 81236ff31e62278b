package android.content;

import lacquerly.standins.Calls;

public class ContextWrapper extends Context {
    private Context application;

    @Override
    public Context getApplicationContext() {
        Calls.record(Calls.name(this) + ".getApplicationContext()");
        if (application == null) application = new android.app.Application();
        return application;
    }
}
