package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.IOException;

/** Lays out one report tree of the native side as `<folder><reportName>-report.xml` or `.csv`. */
public final class ReportLayouter {
    private ReportLayouter() {
    }

    /**
     * The end of a batch (no tree, report name "") writes nothing. Any failure
     * throws and leaves the folder as it was.
     */
    public static void layoutReport(ReportNode root, String folder, String reportName, String programFolder,
            boolean csv) throws IOException {
        if (reportName.isEmpty() && root.getName().isEmpty())
            return;
        if (reportName.isEmpty() || reportName.contains("/") || reportName.contains("\\"))
            throw new IllegalArgumentException("invalid report name \"" + reportName + "\"");
        ReportFiles.write(root, folder, reportName + "-report", csv, null);
    }
}
