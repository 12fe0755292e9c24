package com.lostrada.vantor;

import android.app.Activity;
import quorrel.testing.CallLog;

public final class ToastTool {
    private ToastTool() {}

    public static void ShowToast(Activity activity, String message) {
        CallLog.record("ToastTool.ShowToast", CallLog.describe(activity), message);
    }
}
