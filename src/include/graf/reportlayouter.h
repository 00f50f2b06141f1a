// The hand-over to the system's Java classes: the report layouter, which
// reads a report-node tree back through the Java bridge during the call and
// writes the report's file, and the splitter, which lays out a host report
// file. Folders come in the system's form and are mapped to host paths
// before they reach Java; texts cross through the single-byte table.
//
// A machine that cannot be had, a call from another thread, a Java class or
// method not found and a program path not known are internal failures; a
// Java exception in a call is written to the trace, cleared and makes that
// call fail. User-interface thread only.
#pragma once

class ReportNode;

class ReportLayouter {
public:
    // One tree, or with a null root the end of the batch; true on success.
    // The tree's handles are known to Java only during the call.
    bool layoutReport(ReportNode* root, const char* folder, const char* reportName, bool csv);
};

class XmlSplitter {
public:
    // The host report file `fileName` of the folder; the delimiter reaches
    // Java XML-escaped. True on success.
    bool layoutReport(const char* folder, const char* fileName, const char* delimiter, bool csv);
};
