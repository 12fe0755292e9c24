package com.ferrowind.quorrel;

import android.app.Activity;

/** Stand-in for the host's activity class named in the settings. */
public class GameActivity extends Activity {
    public static GameActivity currentActivity = new GameActivity("main-activity");

    public GameActivity(String name) {
        super(name);
    }
}
