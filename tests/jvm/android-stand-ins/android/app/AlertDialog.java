package android.app;

import android.content.DialogInterface;

public class AlertDialog extends Dialog {
    public static class Builder {
        public Builder(android.content.Context context) {}
        public Builder setMessage(int messageId) { return this; }
        public Builder setPositiveButton(int textId, DialogInterface.OnClickListener listener) { return this; }
        public Builder setNegativeButton(int textId, DialogInterface.OnClickListener listener) { return this; }
        public Builder setCancelable(boolean cancelable) { return this; }
        public AlertDialog create() { return new AlertDialog(); }
    }
}
