package android.app;

import android.content.ContextWrapper;

public class Application extends ContextWrapper {
    @Override
    public android.content.Context getApplicationContext() {
        return this;
    }
}
