package android.os;

public class Build {
    public static class VERSION {
        // Not final, unlike the platform's, so that tests can play other Android versions.
        public static int SDK_INT = 34;
    }
}
