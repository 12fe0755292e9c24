package android.content;

import android.net.Uri;

/** Stand-in for the platform's intent: just the parts the store link sets. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";

    private final String action;
    private final Uri data;
    private String packageName;

    public Intent(String action, Uri data) {
        this.action = action;
        this.data = data;
    }

    public Intent setPackage(String packageName) {
        this.packageName = packageName;
        return this;
    }

    public String getAction() {
        return action;
    }

    public Uri getData() {
        return data;
    }

    public String getPackage() {
        return packageName;
    }
}
