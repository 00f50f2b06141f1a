package com.corvell.qav.xml;

/** A layouter without the method the native side looks up. */
public final class ReportLayouter {
    private ReportLayouter() {
    }
}
