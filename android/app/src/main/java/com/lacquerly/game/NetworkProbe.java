package com.lacquerly.game;

import android.util.Log;
import java.net.Inet4Address;
import java.net.Inet6Address;
import java.net.InetAddress;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Collections;
import java.util.Enumeration;

/**
 * Whether the device has a network the game could reach the internet through, asked by
 * the game's native side through the bridge. The same rule as on the desktop: an interface
 * other than the loopback that is up and running with an IPv4 or IPv6 address. Read from
 * java.net.NetworkInterface, which needs no permission on any Android version.
 */
public final class NetworkProbe {
    private static final String TAG = "Lacquerly";

    private NetworkProbe() {}

    /** "yes" or "no" (the bridge hands texts back to the game). */
    public static String internetReachable() {
        try {
            Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
            if (all == null) return "no";
            for (NetworkInterface i : Collections.list(all)) {
                if (!i.isUp() || i.isLoopback()) continue;
                for (InetAddress address : Collections.list(i.getInetAddresses()))
                    if (address instanceof Inet4Address || address instanceof Inet6Address) return "yes";
            }
        } catch (SocketException | RuntimeException e) {
            Log.w(TAG, "the network interfaces cannot be read (" + e + "); taken as no network");
        }
        return "no";
    }
}
