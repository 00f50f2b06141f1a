package com.corvell.qav.report;

/**
 * A proxy factory that makes no proxy, searched before the system's jar by a
 * test of its own process.
 */
public final class ReportNodeProxy {
    private ReportNodeProxy() {
    }

    public static ReportNode newProxy(int handle) {
        return null;
    }
}
