package com.corvell.qav.file;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/** Reads the configuration of a container: the archive's first file entry. */
final class ContainerReader extends Container {
    private final ZipFile zip;
    private final ZipEntry entry;
    private InputStream in;
    private long position;

    private ContainerReader(ZipFile zip, ZipEntry entry) throws IOException {
        this.zip = zip;
        this.entry = entry;
        this.in = zip.getInputStream(entry);
    }

    /** The reader, or null when the file is not a container. */
    static ContainerReader open(String path) {
        ZipFile zip;
        try {
            zip = new ZipFile(new File(path));
        } catch (IOException | SecurityException e) {
            return null;
        }
        try {
            for (Enumeration<? extends ZipEntry> e = zip.entries(); e.hasMoreElements();) {
                ZipEntry entry = e.nextElement();
                if (!entry.isDirectory() && entry.getSize() >= 0)
                    return new ContainerReader(zip, entry);
            }
        } catch (IOException | RuntimeException e) {
            // A damaged archive is not a container.
        }
        closeQuietly(zip);
        return null;
    }

    private static void closeQuietly(ZipFile zip) {
        try {
            zip.close();
        } catch (IOException e) {
            // Nothing was read from it.
        }
    }

    @Override
    int read(byte[] buffer) throws IOException {
        int n = in.readNBytes(buffer, 0, buffer.length);
        position += n;
        return n;
    }

    @Override
    void write(byte[] buffer, int count) throws IOException {
        throw new IOException("opened for reading");
    }

    @Override
    long size() {
        return entry.getSize();
    }

    @Override
    long position() {
        return position;
    }

    /** Inflated data cannot be sought: going back reads again from the start. */
    @Override
    long seek(long target) throws IOException {
        if (target < 0)
            return position;
        if (target < position) {
            in.close();
            in = zip.getInputStream(entry);
            position = 0;
        }
        while (position < target) {
            long skipped = in.skip(target - position);
            if (skipped <= 0) {
                if (in.read() < 0)
                    break;
                skipped = 1;
            }
            position += skipped;
        }
        return position;
    }

    @Override
    void close() throws IOException {
        try {
            in.close();
        } finally {
            zip.close();
        }
    }
}
