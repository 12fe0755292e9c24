package android.app;

import android.content.Intent;
import quorrel.testing.CallLog;

/** Stand-in for the platform's activity: the helpers declare their first parameter as this type. */
public class Activity {
    private final String name;

    public Activity(String name) {
        this.name = name;
    }

    public void startActivity(Intent intent) {
        CallLog.record("Activity.startActivity", name, intent.getAction(), CallLog.describe(intent.getData()),
                CallLog.describe(intent.getPackage()));
    }

    @Override
    public String toString() {
        return name;
    }
}
