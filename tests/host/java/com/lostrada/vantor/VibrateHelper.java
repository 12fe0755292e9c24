package com.lostrada.vantor;

import android.app.Activity;
import quorrel.testing.CallLog;

public final class VibrateHelper {
    private VibrateHelper() {}

    public static void StartVibrate(Activity activity, long milliseconds) {
        CallLog.record("VibrateHelper.StartVibrate", CallLog.describe(activity), Long.toString(milliseconds));
    }
}
