package com.lacquerly.game;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.net.URLConnection;
import java.nio.charset.StandardCharsets;

/**
 * One download of the remote configuration, as the game's native HTTP client makes it
 * through the bridge: the constructor with the address, the time limit and the largest
 * answer, start, then awaitOutcome until it says "done", then status, error and body.
 * The network is used on this object's own thread only: never on the UI thread (Android
 * refuses that) nor on the game's. The same answers count as on the desktop: only http and
 * https (redirects included, at most three), status 200, at most maxBytes bytes.
 */
public final class RemoteConfigFetch {
    private static final int MOST_REDIRECTS = 3;

    private final String url;
    private final int timeLimitMs;
    private final int maxBytes;  // 0: no limit

    private final Object lock = new Object();
    private boolean done;
    private int status;
    private String body = "";
    private String error = "";

    private volatile boolean cancelled;
    private volatile HttpURLConnection connection;
    private Thread thread;

    public RemoteConfigFetch(String url, int timeLimitMs, int maxBytes) {
        this.url = url;
        this.timeLimitMs = Math.max(1, timeLimitMs);
        this.maxBytes = Math.max(0, maxBytes);
    }

    public void start() {
        thread = new Thread(this::run, "Lacquerly remote config");
        thread.setDaemon(true);
        thread.start();
    }

    /** Waits up to waitMs for the answer: "done" once there is an outcome, else "running". */
    public String awaitOutcome(int waitMs) throws InterruptedException {
        long until = System.nanoTime() + Math.max(0, waitMs) * 1_000_000L;
        synchronized (lock) {
            for (long left = until - System.nanoTime(); !done && left > 0; left = until - System.nanoTime())
                lock.wait(Math.max(1, left / 1_000_000L));
            return done ? "done" : "running";
        }
    }

    public String status() {
        synchronized (lock) {
            return Integer.toString(status);
        }
    }

    /** Why the download gave no answer; "" for a complete answer with status 200. */
    public String error() {
        synchronized (lock) {
            return error;
        }
    }

    public String body() {
        synchronized (lock) {
            return body;
        }
    }

    /** Ends the download as soon as the connection allows; the outcome is then a failure. */
    public void cancel() {
        cancelled = true;
        HttpURLConnection open = connection;
        if (open != null) open.disconnect();
        if (thread != null) thread.interrupt();
    }

    private void run() {
        int answerStatus = 0;
        String answerBody = "";
        String why;
        try {
            long giveUpAt = System.nanoTime() + timeLimitMs * 1_000_000L;
            URL target = new URL(url);
            why = null;
            for (int redirects = 0; why == null; ++redirects) {
                String protocol = target.getProtocol();
                if (!"http".equals(protocol) && !"https".equals(protocol)) {
                    why = "only http and https are fetched, not " + protocol;
                    break;
                }
                int left = millisLeft(giveUpAt);
                if (left <= 0 || cancelled) {
                    why = cancelled ? "cancelled" : "no answer within " + timeLimitMs + " ms";
                    break;
                }
                URLConnection opened = target.openConnection();
                if (!(opened instanceof HttpURLConnection)) {
                    why = "not an HTTP connection";
                    break;
                }
                HttpURLConnection http = (HttpURLConnection) opened;
                connection = http;
                try {
                    http.setInstanceFollowRedirects(false);
                    http.setUseCaches(false);
                    http.setConnectTimeout(left);
                    http.setReadTimeout(left);
                    answerStatus = http.getResponseCode();
                    if (isRedirect(answerStatus)) {
                        String location = http.getHeaderField("Location");
                        if (location == null || redirects >= MOST_REDIRECTS) {
                            why = "too many redirects or one without an address";
                        } else {
                            target = new URL(target, location);
                        }
                        continue;
                    }
                    if (answerStatus != 200) {
                        why = "the server answered with status " + answerStatus;
                        break;
                    }
                    byte[] bytes = readAll(http, giveUpAt);
                    if (bytes == null) {
                        why = cancelled ? "cancelled"
                                : maxBytes > 0 && lastReadTooLarge ? "the answer is larger than " + maxBytes + " bytes"
                                : "no answer within " + timeLimitMs + " ms";
                        break;
                    }
                    answerBody = new String(bytes, StandardCharsets.UTF_8);
                    why = "";
                } finally {
                    http.disconnect();
                    connection = null;
                }
            }
        } catch (IOException | RuntimeException e) {
            why = cancelled ? "cancelled" : e.toString();
        }
        synchronized (lock) {
            status = answerStatus;
            error = why;
            body = why.isEmpty() ? answerBody : "";
            done = true;
            lock.notifyAll();
        }
    }

    private boolean lastReadTooLarge;

    // The whole body, or null when it is too large, too late or cancelled.
    private byte[] readAll(HttpURLConnection http, long giveUpAt) throws IOException {
        lastReadTooLarge = false;
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] chunk = new byte[8192];
        try (InputStream in = http.getInputStream()) {
            for (int got; (got = in.read(chunk)) >= 0; ) {
                if (cancelled || millisLeft(giveUpAt) <= 0) return null;
                if (maxBytes > 0 && out.size() + got > maxBytes) {
                    lastReadTooLarge = true;
                    return null;
                }
                out.write(chunk, 0, got);
            }
        }
        return out.toByteArray();
    }

    private static boolean isRedirect(int code) {
        return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
    }

    private static int millisLeft(long giveUpAt) {
        long left = (giveUpAt - System.nanoTime()) / 1_000_000L;
        return left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) Math.max(0, left);
    }
}
