package lacquerly.jnitest;

import java.io.IOException;
import java.net.Proxy;
import java.net.ProxySelector;
import java.net.SocketAddress;
import java.net.URI;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Records the name of every thread that opens an HTTP connection in this JVM: an
 * HttpURLConnection asks the default proxy selector for its proxies on the thread that
 * connects. Answers "no proxy", so the tests only ever talk to 127.0.0.1 directly.
 */
public final class NetworkThreads extends ProxySelector {
    private static final List<String> names = Collections.synchronizedList(new ArrayList<>());

    public static void install() {
        ProxySelector.setDefault(new NetworkThreads());
        names.clear();
    }

    /** The names since install, joined by ",". */
    public static String names() {
        synchronized (names) {
            return String.join(",", names);
        }
    }

    @Override
    public List<Proxy> select(URI uri) {
        names.add(Thread.currentThread().getName());
        return Collections.singletonList(Proxy.NO_PROXY);
    }

    @Override
    public void connectFailed(URI uri, SocketAddress address, IOException e) {}
}
