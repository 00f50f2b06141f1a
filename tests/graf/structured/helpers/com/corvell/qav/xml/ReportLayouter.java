package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import com.corvell.qav.report.ReportNodeProxy;
import java.util.Random;

/**
 * The tests' layouter, of the name and signature the native runner calls:
 * it records every call (report name, folder, program folder, CSV flag and
 * the tree it walked) and throws when told to.
 */
public final class ReportLayouter {
    private static final StringBuilder CALLS = new StringBuilder();
    private static int calls;
    private static int failingCall;
    private static Random random;
    private static boolean keepNext;
    private static ReportNode kept;

    private ReportLayouter() {
    }

    /** Forgets the calls and every instruction. */
    public static void reset() {
        CALLS.setLength(0);
        calls = 0;
        failingCall = 0;
        random = null;
        keepNext = false;
        kept = null;
    }

    /** Throws in the n-th call from now on (1-based). */
    public static void failCall(int n) {
        failingCall = calls + n;
    }

    /** Throws in a third of the calls, drawn from the seed. */
    public static void failAtRandom(long seed) {
        random = new Random(seed);
    }

    /** Keeps the next call's root in a static field; the call after reads it first. */
    public static void keepNextRoot() {
        keepNext = true;
    }

    /** One line per call, the walked tree indented below it. */
    public static String calls() {
        return CALLS.toString();
    }

    public static void layoutReport(ReportNode root, String folder, String reportName, String programFolder,
            boolean csv) {
        calls++;
        if (kept != null) {
            CALLS.append("kept root: ").append(outcome(kept)).append('\n');
            kept = null;
        }
        boolean fail = calls == failingCall || (random != null && random.nextInt(3) == 0);
        if (fail) {
            CALLS.append("threw in ").append(reportName).append('\n');
            throw new IllegalArgumentException("told to fail in " + reportName);
        }
        CALLS.append(reportName).append('|').append(folder).append('|').append(programFolder).append("|csv=")
                .append(csv).append('|').append(root instanceof ReportNodeProxy ? "node" : "no node").append('\n');
        walk(root, "  ");
        if (keepNext) {
            kept = root;
            keepNext = false;
        }
    }

    private static String outcome(ReportNode node) {
        try {
            return node.getName();
        } catch (IllegalStateException e) {
            return "refused (" + e.getClass().getName() + ")";
        }
    }

    private static void walk(ReportNode node, String indent) {
        if (!(node instanceof ReportNodeProxy)) {
            return;
        }
        CALLS.append(indent).append(node.getName());
        for (int i = 0; i < node.getNumberOfAttributes(); i++) {
            CALLS.append(" @").append(node.getAttributeName(i)).append('=').append(node.getAttributeValue(i));
        }
        if (!node.getValue().isEmpty()) {
            CALLS.append(" = ").append(node.getValue());
        }
        CALLS.append('\n');
        for (int i = 0; i < node.getNumberOfChildren(); i++) {
            walk(node.getChild(i), indent + "  ");
        }
    }
}
