package org.brakkmarch.game;

/** The static methods the game calls on its host, desktop form. */
public final class CppCallJava {
    private CppCallJava() {}

    /** Called by the play layer on the back key during play: asks whether to leave the game. */
    public static void exitGame() {
        HostLog.called("CppCallJava.exitGame");
        if (LeavePrompt.confirmLeave("CppCallJava.exitGame")) {
            LeavePrompt.answer(AppActivity::exit);
        }
    }

    /** The desktop has no other games to show. */
    public static void moreGames() {
        HostLog.called("CppCallJava.moreGames");
    }
}
