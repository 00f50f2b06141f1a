package com.corvell.qav.file;

import java.io.IOException;

/** An open compressed configuration file: one entry of a zip archive. */
abstract class Container {
    /** Bytes placed at the start of the buffer, 0 at the end of the data. */
    abstract int read(byte[] buffer) throws IOException;

    abstract void write(byte[] buffer, int count) throws IOException;

    /** Uncompressed size of the configuration. */
    abstract long size();

    abstract long position();

    /** Moves to the position where the container can; the position reached. */
    abstract long seek(long position) throws IOException;

    abstract void close() throws IOException;
}
