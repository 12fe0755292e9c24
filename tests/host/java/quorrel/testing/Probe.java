package quorrel.testing;

import android.app.Activity;
import com.ferrowind.quorrel.GameActivity;

/** Exercises the bridge itself: fields of each kind, overloads, text, constructors, failures. */
public class Probe {
    public static boolean flag = true;
    public static int count = 7;
    public static long big = 1L << 40;
    public static String text = "h\u00e9llo \ud83d\ude00";
    public static String[] list = {"a", "", "c"};
    public static Object nothing = null;
    public static Probe shared = new Probe("shared");
    public static double unsupported = 1.5;
    public int notStatic = 1;

    private final String label;

    public Probe() {
        this("default");
    }

    public Probe(String label) {
        this.label = label;
    }

    public String label() {
        return label;
    }

    public static String echo(String value) {
        return value;
    }

    public static int units(String value) {
        return value.length();
    }

    public static String[] reversed(String[] items) {
        String[] out = new String[items.length];
        for (int i = 0; i < items.length; i++) {
            out[i] = items[items.length - 1 - i];
        }
        return out;
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static boolean negate(boolean value) {
        return !value;
    }

    public static String describe(Object value) {
        return value == null ? "null" : "object " + value;
    }

    public static String which(Object value) {
        return "Object";
    }

    public static String which(CharSequence value) {
        return "CharSequence";
    }

    public static String which(String value) {
        return "String";
    }

    public static String which(Activity value) {
        return "Activity";
    }

    public static String which(GameActivity value) {
        return "GameActivity";
    }

    public static void fail(String message) {
        throw new IllegalArgumentException(message);
    }

    public static double half(double value) {
        return value / 2;
    }
}
