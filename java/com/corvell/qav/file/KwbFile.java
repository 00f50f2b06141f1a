package com.corvell.qav.file;

import java.io.IOException;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Map;

/**
 * Compressed configuration files for the native file operations: a zip
 * archive holding the uncompressed configuration under its own file name.
 * Every call answers -1 where it fails; nothing is thrown to the caller.
 */
public final class KwbFile {
    /**
     * Handles lie in a range that the platform never gives to plain files,
     * so that a handle alone tells the native side which kind it is.
     */
    static final int FIRST_HANDLE = 0x40000000;
    static final int LAST_HANDLE = 0x7FFFFFFF;

    private static final Map<Integer, Container> OPEN = new HashMap<>();
    private static int next = FIRST_HANDLE;

    private KwbFile() {
    }

    /** The handle of the container's configuration, or -1 when the file is not a container. */
    public static synchronized int openRead(String path) {
        return sameName(path) ? add(ContainerReader.open(path)) : -1;
    }

    /** Creates the container with the configuration named `name` inside; its handle or -1. */
    public static synchronized int openWrite(String path, String name) {
        return sameName(path) ? add(ContainerWriter.open(path, name)) : -1;
    }

    /** 0 when closed; -1 when the handle is not open or the container could not be completed. */
    public static synchronized int close(int handle) {
        Container c = OPEN.remove(handle);
        if (c == null)
            return -1;
        try {
            c.close();
            return 0;
        } catch (IOException | RuntimeException e) {
            return -1;
        }
    }

    /** Bytes placed at the start of the buffer (0 at the end of the data), or -1. */
    public static synchronized int read(int handle, byte[] buffer) {
        Container c = OPEN.get(handle);
        if (c == null || buffer == null)
            return -1;
        try {
            return c.read(buffer);
        } catch (IOException e) {
            return -1;
        }
    }

    /** Bytes written (all of count), or -1. */
    public static synchronized int write(int handle, byte[] buffer, int count) {
        Container c = OPEN.get(handle);
        if (c == null || buffer == null || count < 0 || count > buffer.length)
            return -1;
        try {
            c.write(buffer, count);
            return count;
        } catch (IOException | RuntimeException e) {
            return -1;
        }
    }

    /** Uncompressed size of the configuration, or -1. */
    public static synchronized long getSize(int handle) {
        Container c = OPEN.get(handle);
        return c == null ? -1 : c.size();
    }

    /** Position in the uncompressed data, or -1. */
    public static synchronized long getPosition(int handle) {
        Container c = OPEN.get(handle);
        return c == null ? -1 : c.position();
    }

    /** Moves to the position; the position reached, or -1. */
    public static synchronized long setPosition(int handle, long position) {
        Container c = OPEN.get(handle);
        if (c == null)
            return -1;
        try {
            return c.seek(position);
        } catch (IOException e) {
            return -1;
        }
    }

    /**
     * The native side names files in UTF-8: a name beyond ASCII reaches the
     * same file only when the machine writes file names in UTF-8 too.
     */
    private static boolean sameName(String path) {
        if (path.chars().allMatch(c -> c < 0x80))
            return true;
        String encoding = System.getProperty("sun.jnu.encoding");
        return encoding != null && Charset.isSupported(encoding)
            && Charset.forName(encoding).equals(StandardCharsets.UTF_8);
    }

    /** A free handle of the range for the container; the range outnumbers what a process can open. */
    private static int add(Container c) {
        if (c == null)
            return -1;
        while (OPEN.containsKey(next))
            next = next == LAST_HANDLE ? FIRST_HANDLE : next + 1;
        int handle = next;
        next = next == LAST_HANDLE ? FIRST_HANDLE : next + 1;
        OPEN.put(handle, c);
        return handle;
    }
}
