package com.corvell.qav.file;

import java.io.FileOutputStream;
import java.io.IOException;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/** Writes a container: a zip archive with the configuration as its one entry. */
final class ContainerWriter extends Container {
    private static final int ZEROS = 8192;

    private final FileOutputStream file;
    private final ZipOutputStream out;
    private long position;

    private ContainerWriter(FileOutputStream file, ZipOutputStream out) {
        this.file = file;
        this.out = out;
    }

    /** The writer, or null when the file cannot be created. */
    static ContainerWriter open(String path, String name) {
        if (name == null || name.isEmpty())
            return null;
        FileOutputStream file;
        try {
            file = new FileOutputStream(path);
        } catch (IOException | SecurityException e) {
            return null;
        }
        ZipOutputStream out = new ZipOutputStream(file);
        try {
            out.putNextEntry(new ZipEntry(name));
            return new ContainerWriter(file, out);
        } catch (IOException | RuntimeException e) {
            try {
                release(file, out);
            } catch (IOException ignored) {
                // The file is left incomplete; the caller falls back to a plain file.
            }
            return null;
        }
    }

    @Override
    int read(byte[] buffer) throws IOException {
        throw new IOException("opened for writing");
    }

    @Override
    void write(byte[] buffer, int count) throws IOException {
        out.write(buffer, 0, count);
        position += count;
    }

    @Override
    long size() {
        return position;
    }

    @Override
    long position() {
        return position;
    }

    /** Data already compressed stays: a position behind the end is filled with zeros, as a plain file reads a gap. */
    @Override
    long seek(long target) throws IOException {
        byte[] zeros = new byte[ZEROS];
        while (position < target) {
            int n = (int) Math.min(ZEROS, target - position);
            write(zeros, n);
        }
        return position;
    }

    /**
     * Completes the archive; the file is closed whatever failed. The native
     * side holds the file and puts it on disk itself, where the system's
     * reason of a failure reaches it.
     */
    @Override
    void close() throws IOException {
        try {
            out.finish();
            out.flush();
        } finally {
            release(file, out);
        }
    }

    /** Closes both streams; a compressed stream that fails to close leaves the file to be closed here. */
    private static void release(FileOutputStream file, ZipOutputStream out) throws IOException {
        try {
            out.close();
        } catch (IOException | RuntimeException ignored) {
            // Its failure was reported by what failed first.
        } finally {
            file.close();
        }
    }
}
