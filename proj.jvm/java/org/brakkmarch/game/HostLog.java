package org.brakkmarch.game;

/** One line per host method the game calls, so that a run shows what reached Java, and on which thread. */
final class HostLog {
    private HostLog() {}

    static void called(String method) {
        String thread = AppActivity.onEngineThread() ? "the engine thread" : "thread " + Thread.currentThread().getName();
        System.out.println(method + " called on " + thread);
    }
}
