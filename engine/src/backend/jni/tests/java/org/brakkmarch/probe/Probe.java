package org.brakkmarch.probe;

/** Static methods for the host bridge to call; they count their calls and note the calling thread. */
public final class Probe {
    public static int calls;
    public static String lastThread = "";

    private Probe() {}

    public static void ping() {
        calls++;
        lastThread = Thread.currentThread().getName();
    }

    public static void fail() {
        calls++;
        throw new IllegalStateException("the probe fails on purpose");
    }

    public static void takesInt(int value) {
        calls += value;
    }

    public static int returnsInt() {
        calls++;
        return calls;
    }

    /** Whether the VM still knows a thread of this name (a native thread stays known until it detaches). */
    public static boolean threadKnown(String name) {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(thread -> thread.getName().equals(name));
    }

    public void onInstance() {
        calls++;
    }
}
