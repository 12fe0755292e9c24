package com.lostrada.vantor;

import android.app.Activity;
import quorrel.testing.CallLog;

public final class NotificationHelper {
    private NotificationHelper() {}

    public static void showNotification(Activity activity, String title, String content) {
        CallLog.record("NotificationHelper.showNotification", CallLog.describe(activity), title, content);
    }
}
