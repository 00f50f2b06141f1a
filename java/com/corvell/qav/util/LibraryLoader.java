package com.corvell.qav.util;

/** Loads the native bridge library that the Java classes call back into. */
public final class LibraryLoader {
    private LibraryLoader() {
    }

    /**
     * Loads qavjni from the machine's library path. True once it is loaded; a
     * library that cannot be found or linked raises UnsatisfiedLinkError,
     * which the native caller writes to its trace with the reason.
     */
    public static boolean loadLibrary() {
        System.loadLibrary("qavjni");
        return true;
    }
}
