package org.brakkmarch.game;

/** What the Android build generates from res/values/strings.xml. */
public final class R {
    public static final class string {
        public static final int app_name = 1;
        public static final int leave_question = 2;
        public static final int leave_yes = 3;
        public static final int leave_no = 4;
    }
}
