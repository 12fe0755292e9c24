package quorrel.testing;

/** Every call the stand-ins receive, in order, as "Class.method|arg|arg…"; the test reads `calls`. */
public final class CallLog {
    public static String[] calls = new String[0];

    private CallLog() {}

    public static synchronized void record(String... parts) {
        String[] next = java.util.Arrays.copyOf(calls, calls.length + 1);
        next[calls.length] = String.join("|", parts);
        calls = next;
    }

    public static synchronized void clear() {
        calls = new String[0];
    }

    public static String describe(Object value) {
        return value == null ? "null" : value.toString();
    }
}
