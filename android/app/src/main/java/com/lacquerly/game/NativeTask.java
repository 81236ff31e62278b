package com.lacquerly.game;

/**
 * A task of the native game posted to the UI thread with the activity's runOnUiThread.
 * It holds the address of the native closure and runs it at most once: whichever comes
 * first, the run or the native side taking it back after a failed post, gets it.
 */
final class NativeTask implements Runnable {
    private long task;

    NativeTask(long task) {
        this.task = task;
    }

    @Override
    public void run() {
        long mine = take();
        if (mine != 0) runNative(mine);
    }

    /** The closure's address, or 0 when it has run or was taken back already. */
    synchronized long take() {
        long mine = task;
        task = 0;
        return mine;
    }

    // Registered by the native bridge when it starts; runs and frees the closure.
    private static native void runNative(long task);
}
