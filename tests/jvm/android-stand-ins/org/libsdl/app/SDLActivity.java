package org.libsdl.app;

public abstract class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[0]; }
    @Override
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    @Override
    protected void onDestroy() {}
}
