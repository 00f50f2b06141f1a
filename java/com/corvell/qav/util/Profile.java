package com.corvell.qav.util;

/** Settings files (private-profile files) named by the caller. */
public final class Profile {
    private Profile() {
    }

    /** The key's value, or null when it is empty or absent; cut to 2047 characters. */
    public static native String readProfileString(String file, String section, String key);

    /** Writes the key; true when the file was written. */
    public static native boolean writeProfileString(String file, String section, String key, String value);

    /** The names of the file's sections in file order; empty for a missing file. */
    public static native String[] readProfileSections(String file);

    /** The key names of the section in file order. */
    public static native String[] readProfileKeys(String file, String section);
}
