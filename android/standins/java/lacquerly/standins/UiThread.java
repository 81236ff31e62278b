package lacquerly.standins;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/** The stand-in for Android's UI thread: one thread that runs posted tasks in order. */
public final class UiThread {
    private static volatile Thread thread;
    private static final ExecutorService looper = Executors.newSingleThreadExecutor(task -> {
        Thread t = new Thread(task, "android-ui");
        t.setDaemon(true);
        thread = t;
        return t;
    });

    private UiThread() {
    }

    public static boolean isCurrent() {
        return Thread.currentThread() == thread;
    }

    public static void post(Runnable task) {
        looper.execute(task);
    }

    /** Waits until every task posted so far has run; false after 10 seconds. */
    public static boolean drain() throws Exception {
        return looper.submit(() -> { }).get(10, TimeUnit.SECONDS) == null;
    }

    /** Blocks the UI thread until release(), so that tests can look between post and run. */
    private static final java.util.concurrent.Semaphore gate = new java.util.concurrent.Semaphore(0);

    public static void hold() {
        post(gate::acquireUninterruptibly);
    }

    public static void release() {
        gate.release();
    }
}
