package lacquerly.standins;

import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;

/**
 * What the stand-in Android classes were asked to do, one line per call, in order, each
 * marked with the thread it came on ("[ui] " or "[game] "). Objects are named by their
 * class and the order they were made in: "Intent#1", "Intent#2".
 */
public final class Calls {
    private static final List<String> lines = new ArrayList<>();
    private static final Map<Object, String> names = new IdentityHashMap<>();
    private static final Map<String, Integer> made = new java.util.HashMap<>();

    private Calls() {
    }

    public static synchronized void record(String line) {
        lines.add((UiThread.isCurrent() ? "[ui] " : "[game] ") + line);
    }

    public static synchronized String name(Object object) {
        if (object == null) return "null";
        String name = names.get(object);
        if (name == null) {
            String kind = object.getClass().getSimpleName();
            int number = made.merge(kind, 1, Integer::sum);
            name = kind + "#" + number;
            names.put(object, name);
        }
        return name;
    }

    public static String quoted(Object text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    /** Every line recorded since the last call, joined by newlines; forgets them. */
    public static synchronized String drain() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }

    /** Forgets the lines and the object names, for the next test. */
    public static synchronized void reset() {
        lines.clear();
        names.clear();
        made.clear();
    }
}
