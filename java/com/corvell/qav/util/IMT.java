package com.corvell.qav.util;

/** The program's in-memory trace, which the Java side's entries join. */
public final class IMT {
    private IMT() {
    }

    /** Records the text as one entry. */
    public static native void trace(String text);

    /** Writes the trace to the file; 0 when written, -1 when it cannot be opened. */
    public static native int write(String file, String mode);

    /**
     * Writes the trace when the key is null or a true boolean of the settings
     * section "qavtrace".
     */
    public static native void writeOnCondition(String key, String file, String mode);

    /** Sets the trace's capacity, in units of 1024 bytes. */
    public static native void setlim(int limit);

    /**
     * Records a hexadecimal dump of a range of a live report node's bytes,
     * cut to the node; anything else is refused in the trace.
     */
    public static native void hdump(int node, int offset, int length);

    /** The millisecond tick, a 32-bit count: never negative. */
    public static native long timerstart();

    /** Milliseconds since the tick, across the counter's wrap. */
    public static native long elapsed(long start);
}
