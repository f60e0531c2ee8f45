package org.brakkmarch.game;

import java.io.Console;
import java.util.ArrayDeque;
import java.util.Deque;

/**
 * "Leave the game?" on the desktop. Answers given on the command line come first; after them the
 * console asks, and with no console (a headless run) the answer is no, so the game goes on.
 */
final class LeavePrompt {
    private static final Deque<Boolean> scriptedAnswers = new ArrayDeque<>();
    private static boolean answerFromUiThread;

    private LeavePrompt() {}

    /** "yes,no,yes": the answers to the next questions, in order. */
    static void script(String answers) {
        for (String answer : answers.split(",")) {
            String word = answer.trim();
            if (word.isEmpty()) continue;
            if (!word.equals("yes") && !word.equals("no")) {
                throw new IllegalArgumentException("--answers takes yes and no, not '" + word + "'");
            }
            scriptedAnswers.add(word.equals("yes"));
        }
    }

    /** Android answers its dialog on the UI thread, not on the engine's; this replays that. */
    static void answerFromUiThread(boolean enabled) {
        answerFromUiThread = enabled;
    }

    static boolean confirmLeave(String askedBy) {
        Boolean yes = scriptedAnswers.poll();
        if (yes == null) {
            Console console = System.console();
            String typed = console == null ? null : console.readLine("Leave the game? [y/N] ");
            yes = typed != null && (typed.trim().equalsIgnoreCase("y") || typed.trim().equalsIgnoreCase("yes"));
        }
        System.out.println(askedBy + ": leave the game? " + (yes ? "yes" : "no"));
        return yes;
    }

    /** Runs what a yes does, on the thread that would answer the question. */
    static void answer(Runnable onYes) {
        if (!answerFromUiThread) {
            onYes.run();
            return;
        }
        Thread ui = new Thread(onYes, "ui");
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
