package android.app;

public class Dialog implements android.content.DialogInterface {
    public boolean isShowing() { return false; }
    public void show() {}
    public void setOnDismissListener(android.content.DialogInterface.OnDismissListener listener) {}
}
