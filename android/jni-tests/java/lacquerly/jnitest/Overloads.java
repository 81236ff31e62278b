package lacquerly.jnitest;

import lacquerly.standins.Calls;

/**
 * Overloads and results of every kind, for the bridge's choice of method. Each method
 * records which overload ran, so a test sees the choice, not only that something ran.
 */
public class Overloads {
    public static int COUNT = 7;
    public static String NAME = "overloads";
    public static String NOTHING = null;
    public static long WIDE = 5L;
    public int instanceValue = 3;

    public Overloads() {
        Calls.record("new Overloads()");
    }

    public Overloads(String text) {
        Calls.record("new Overloads(String) " + Calls.quoted(text));
    }

    public Overloads(CharSequence text) {
        Calls.record("new Overloads(CharSequence) " + Calls.quoted(text));
    }

    public Overloads(int number) {
        Calls.record("new Overloads(int) " + number);
    }

    public void take(Object value) {
        Calls.record("take(Object) " + value);
    }

    public void take(CharSequence value) {
        Calls.record("take(CharSequence) " + Calls.quoted(value));
    }

    public void take(String value) {
        Calls.record("take(String) " + Calls.quoted(value));
    }

    public void take(int value) {
        Calls.record("take(int) " + value);
    }

    public void take(Runnable value) {
        Calls.record("take(Runnable) " + value);
    }

    public void take(String name, int value) {
        Calls.record("take(String, int) " + Calls.quoted(name) + " " + value);
    }

    public void take(Object name, String value) {
        Calls.record("take(Object, String) " + name + " " + Calls.quoted(value));
    }

    /** Both fit a Both, and neither is more specific: Java would not compile such a call. */
    public void pick(Runnable value) {
        Calls.record("pick(Runnable)");
    }

    public void pick(Comparable<?> value) {
        Calls.record("pick(Comparable)");
    }

    public void instanceOnly() {
        Calls.record("instanceOnly()");
    }

    public static void staticOnly() {
        Calls.record("staticOnly()");
    }

    private static void hidden() {
        Calls.record("hidden()");
    }

    public static String echo(String text) {
        Calls.record("echo(String) " + text.length() + " chars");
        return text;
    }

    public static Object nothing() {
        Calls.record("nothing()");
        return null;
    }

    public static String describe(Object value) {
        return value == null ? "null" : value.getClass().getName();
    }

    public static void fail() {
        throw new IllegalStateException("broken on purpose");
    }

    public static Object make(String kind) {
        switch (kind) {
            case "derived": return new Derived();
            case "both": return new Both();
            case "runnable": return new Task();
            default: return new Object();
        }
    }

    // Results of every primitive type, so that a call that discards them must use the JNI
    // function of each type.
    public static boolean yes() {
        Calls.record("yes()");
        return true;
    }

    public static byte aByte() {
        Calls.record("aByte()");
        return 1;
    }

    public static char aChar() {
        Calls.record("aChar()");
        return 'c';
    }

    public static short aShort() {
        Calls.record("aShort()");
        return 2;
    }

    public static int twice(int number) {
        Calls.record("twice(int) " + number);
        return 2 * number;
    }

    public static long aLong() {
        Calls.record("aLong()");
        return 1L << 40;
    }

    public static float aFloat() {
        Calls.record("aFloat()");
        return 0.5f;
    }

    public static double aDouble() {
        Calls.record("aDouble()");
        return 0.25;
    }

    public static class Base {
        public Base self() {
            Calls.record("Base.self()");
            return this;
        }
    }

    /** Its covariant self() comes with a bridge method of the same parameters. */
    public static class Derived extends Base {
        @Override
        public Derived self() {
            Calls.record("Derived.self()");
            return this;
        }

        @Override
        public String toString() {
            return "Derived";
        }
    }

    public static class Both implements Runnable, Comparable<Both> {
        @Override
        public void run() {
        }

        @Override
        public int compareTo(Both other) {
            return 0;
        }

        @Override
        public String toString() {
            return "Both";
        }
    }

    public static class Task implements Runnable {
        @Override
        public void run() {
        }

        @Override
        public String toString() {
            return "Task";
        }
    }
}
