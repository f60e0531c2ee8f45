package org.brakkmarch.game;

import android.app.AlertDialog;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDLActivity loads the native libraries and runs the game on its own thread
 * (SDL_main in libbrakkmarch.so); this class adds what the game asks of its host: the question before
 * leaving, and the native calls that start and end the game.
 */
public class AppActivity extends SDLActivity {
    private static final String TAG = "HOST";

    /** The activity on screen, for the questions the game asks from its own thread. */
    private static volatile AppActivity current;
    /** The leave question while it is showing (UI thread only), so a second back key does not stack another. */
    private static AlertDialog leaveDialog;
    private static boolean nativeReady;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "brakkmarch"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        current = this;
        // Before the game's thread can start: it reads the assets from the files directory.
        PackagedAssets.unpack(this);
        super.onCreate(savedInstanceState);  // loads the libraries; the game's thread starts later
        try {
            // The device's language, before the game chooses its own at launch.
            nativeSetLocale(java.util.Locale.getDefault().toLanguageTag());
            nativeInit();
            nativeReady = true;
        } catch (UnsatisfiedLinkError e) {
            // SDLActivity has already told the player that the libraries could not be loaded.
            Log.e(TAG, "the game's native library is missing", e);
        }
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();  // SDLActivity waits here for the game's thread to end
        if (current == this) current = null;
        if (isFinishing() && nativeReady) {
            nativeShutdown();
            nativeReady = false;
            // The game's controller lives as long as the process; a later activity in this process would
            // find the old one. The game and its process end together.
            System.exit(0);
        }
    }

    /** Called by the game, on its own thread, when the back key is released on any screen. */
    public static void exitGame1() {
        askToLeave();
    }

    /** Asks the player whether to leave; yes ends the game's main loop. Callable from any thread. */
    static void askToLeave() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (activity.isFinishing() || (leaveDialog != null && leaveDialog.isShowing())) return;
            leaveDialog = new AlertDialog.Builder(activity)
                    .setMessage(R.string.leave_question)
                    .setPositiveButton(R.string.leave_yes, (dialog, which) -> exit())
                    .setNegativeButton(R.string.leave_no, null)
                    .setCancelable(true)
                    .create();
            leaveDialog.setOnDismissListener(dialog -> leaveDialog = null);
            leaveDialog.show();
        });
    }

    static native void nativeInit();

    /** Tells the game the device's language, as a BCP 47 tag ("zh-Hans-CN"). */
    static native void nativeSetLocale(String languageTag);

    /** Ends the game's main loop. SDLActivity then closes the activity when the game's thread ends. */
    public static native void exit();

    static native void nativeShutdown();
}
