package com.ferrowind;

import android.app.Activity;
import java.util.Arrays;
import java.util.HashSet;
import java.util.Set;
import quorrel.testing.CallLog;

/** Stand-in for the advert and analytics helper: records each call, answers as configured. */
public class VantorHelper {
    private static final VantorHelper instance = new VantorHelper();
    private static final Set<String> filled = new HashSet<>();
    private static boolean broken;

    public static VantorHelper getInstance() {
        CallLog.record("VantorHelper.getInstance");
        return instance;
    }

    /** Placements that have an advert ready; every other placement has no fill. */
    public static synchronized void setFilled(String[] placements) {
        filled.clear();
        filled.addAll(Arrays.asList(placements));
    }

    /** A broken advert SDK throws from every request. */
    public static synchronized void setBroken(boolean value) {
        broken = value;
    }

    public synchronized boolean showInterstitialOrRewardAd(Activity activity, String placement) {
        CallLog.record("VantorHelper.showInterstitialOrRewardAd", CallLog.describe(activity), placement);
        if (broken) {
            throw new IllegalStateException("advert SDK not initialised");
        }
        return filled.contains(placement);
    }

    public void showBanner(Activity activity, String placement) {
        CallLog.record("VantorHelper.showBanner", CallLog.describe(activity), placement);
    }

    public void hiddenBanner(Activity activity, String placement) {
        CallLog.record("VantorHelper.hiddenBanner", CallLog.describe(activity), placement);
    }

    public void vantorCallReport(String eventName, String[] paramNames, String[] paramValues, String[] paramTypes) {
        CallLog.record("VantorHelper.vantorCallReport", eventName, String.join(",", paramNames),
                String.join(",", paramValues), String.join(",", paramTypes));
    }

    /** Bound by the game to its message queue. */
    public static native void sendMessageToGame(String objectName, String methodName, String message);

    /** What the advert SDK's close callback does: reports the result from a thread of its own. */
    public static void finishRewardedAd(String result) throws InterruptedException {
        Thread sdkThread = new Thread(() -> sendMessageToGame("AndroidHandle", "getAdDisplayedResult", result));
        sdkThread.start();
        sdkThread.join();
    }
}
