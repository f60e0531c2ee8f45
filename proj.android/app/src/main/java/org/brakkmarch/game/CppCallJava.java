package org.brakkmarch.game;

import android.util.Log;

/** The static methods the game calls on its host. */
public final class CppCallJava {
    private CppCallJava() {}

    /** Called by the play layer on the back key during play: the same question as on any other screen. */
    public static void exitGame() {
        AppActivity.askToLeave();
    }

    /** The game has no catalogue of other games to show; nothing happens. */
    public static void moreGames() {
        Log.d("HOST", "moreGames: nothing to show");
    }
}
