package com.corvell.qav.xml;

/**
 * The tests' host-report splitter, of the name and signature the native side
 * calls: it records every call and throws when told to.
 */
public final class XmlSplitter {
    private static final StringBuilder CALLS = new StringBuilder();
    private static boolean failNext;

    private XmlSplitter() {
    }

    public static void reset() {
        CALLS.setLength(0);
        failNext = false;
    }

    /** Throws in the next call. */
    public static void failNextCall() {
        failNext = true;
    }

    /** One line per call: file name, folder, program folder, delimiter text and the CSV flag. */
    public static String calls() {
        return CALLS.toString();
    }

    public static void layoutReport(String fileName, String folder, String programFolder, String delimiterText,
            boolean csv) {
        if (failNext) {
            failNext = false;
            throw new IllegalStateException("told to fail on " + fileName);
        }
        CALLS.append(fileName).append('|').append(folder).append('|').append(programFolder).append('|')
                .append(delimiterText).append("|csv=").append(csv).append('\n');
    }
}
