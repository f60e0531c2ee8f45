package org.brakkmarch.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop form of the game's activity: the same class, package and methods as on Android, run by a
 * plain JVM without a window. It loads the game's native library, calls the native initialisation and
 * runs the game headless for a number of frames, or until the game ends its main loop.
 *
 * <p>Run: {@code java -Djava.library.path=DIR -cp brakkmarch-jvm.jar org.brakkmarch.game.AppActivity
 * [options]}; {@code --help} lists the options.
 */
public final class AppActivity {
    static {
        System.loadLibrary("brakkmarch");
    }

    /** The thread running the game's main loop (the one that called nativeRun), null before the run. */
    private static volatile Thread engineThread;

    private AppActivity() {}

    /** Called by the game when the back key is released, on any screen. */
    public static void exitGame1() {
        HostLog.called("AppActivity.exitGame1");
        if (LeavePrompt.confirmLeave("AppActivity.exitGame1")) {
            LeavePrompt.answer(AppActivity::exit);
        }
    }

    /** True when called on the thread that runs the game's main loop. */
    static boolean onEngineThread() {
        return Thread.currentThread() == engineThread;
    }

    static native void nativeInit();

    /** Tells the game the host's language, as a BCP 47 tag ("zh-Hans-CN"). */
    static native void nativeSetLocale(String languageTag);

    /** Ends the game's main loop; the run returns before the next frame's work is done. */
    public static native void exit();

    static native void nativeShutdown();

    /** Runs the game headless; returns the number of frames run, or -1 when the game did not launch. */
    static native int nativeRun(int frames, String assetsDir, String saveDir);

    /** Whether the last run ended because the game ended its main loop. */
    static native boolean nativeLoopEnded();

    /** Releases the back key before frame {@code frame} of the next run. */
    static native void nativeQueueBackKey(int frame);

    /** Calls a host method through the game's host bridge before frame {@code frame} of the next run. */
    static native void nativeQueueHostCall(int frame, String className, String methodName, String signature);

    private static final String USAGE = String.join("\n",
            "usage: AppActivity [options]",
            "  --frames N                 frames to run at most (default 600)",
            "  --assets DIR               the packaged assets' root",
            "  --save-dir DIR             where the game keeps its saved state",
            "  --back-key-at F            release the back key before frame F (repeatable)",
            "  --host-call F:CLASS:METHOD:SIGNATURE",
            "                             call the host through the game's bridge before frame F (repeatable)",
            "  --answers A,B,...          answers (yes/no) to the leave-the-game questions, in order;",
            "                             without them the console asks, or the answer is no",
            "  --answer-from-ui-thread    carry out a yes on another thread, as Android's dialog does",
            "");

    public static void main(String[] args) {
        int frames = 600;
        String assetsDir = "";
        String saveDir = "";
        List<int[]> backKeys = new ArrayList<>();
        List<String[]> hostCalls = new ArrayList<>();
        try {
            for (int i = 0; i < args.length; ++i) {
                String option = args[i];
                if (option.equals("--help")) {
                    System.out.print(USAGE);
                    return;
                }
                if (option.equals("--answer-from-ui-thread")) {
                    LeavePrompt.answerFromUiThread(true);
                    continue;
                }
                if (i + 1 >= args.length) throw new IllegalArgumentException(option + " needs a value");
                String value = args[++i];
                switch (option) {
                    case "--frames" -> frames = nonNegative(option, value);
                    case "--assets" -> assetsDir = value;
                    case "--save-dir" -> saveDir = value;
                    case "--back-key-at" -> backKeys.add(new int[] {nonNegative(option, value)});
                    case "--host-call" -> hostCalls.add(hostCall(value));
                    case "--answers" -> LeavePrompt.script(value);
                    default -> throw new IllegalArgumentException("unknown option " + option);
                }
            }
        } catch (IllegalArgumentException e) {
            System.err.println("AppActivity: " + e.getMessage());
            System.err.print(USAGE);
            System.exit(2);
        }

        nativeSetLocale(java.util.Locale.getDefault().toLanguageTag());
        nativeInit();
        for (int[] backKey : backKeys) nativeQueueBackKey(backKey[0]);
        for (String[] call : hostCalls) nativeQueueHostCall(Integer.parseInt(call[0]), call[1], call[2], call[3]);
        engineThread = Thread.currentThread();
        int framesRun = nativeRun(frames, assetsDir, saveDir);
        boolean ended = nativeLoopEnded();
        engineThread = null;
        nativeShutdown();
        if (framesRun < 0) {
            System.err.println("AppActivity: the game did not launch");
            System.exit(1);
        }
        System.out.println(ended ? "main loop ended after " + framesRun + " frames"
                                 : "ran " + framesRun + " frames; the main loop did not end");
    }

    private static int nonNegative(String option, String value) {
        try {
            int number = Integer.parseInt(value);
            if (number >= 0) return number;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new IllegalArgumentException(option + " needs a number of 0 or more, not '" + value + "'");
    }

    /** "F:CLASS:METHOD:SIGNATURE" as its four parts. */
    private static String[] hostCall(String value) {
        String[] parts = value.split(":", 4);
        if (parts.length != 4) {
            throw new IllegalArgumentException("--host-call needs F:CLASS:METHOD:SIGNATURE, not '" + value + "'");
        }
        nonNegative("--host-call", parts[0]);
        return parts;
    }
}
