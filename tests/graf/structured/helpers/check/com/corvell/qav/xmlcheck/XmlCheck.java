package com.corvell.qav.xmlcheck;

import java.io.File;
import java.lang.management.ManagementFactory;
import java.lang.management.MemoryPoolMXBean;
import java.lang.management.MemoryType;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilderFactory;

/** Re-reads a written report with the JDK's parser in secure-processing mode. */
public final class XmlCheck {
    private XmlCheck() {
    }

    /** The root element's name, or "" when the file is not a well-formed document. */
    public static String rootOf(String path) {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            javax.xml.parsers.DocumentBuilder builder = factory.newDocumentBuilder();
            builder.setErrorHandler(new org.xml.sax.helpers.DefaultHandler());
            return builder.parse(new File(path)).getDocumentElement().getTagName();
        } catch (Exception e) {
            return "";
        }
    }

    /** The heap's peak use since the last call, in bytes; the peaks are reset. */
    public static long peakHeapBytes() {
        long peak = 0;
        for (MemoryPoolMXBean pool : ManagementFactory.getMemoryPoolMXBeans()) {
            if (pool.getType() != MemoryType.HEAP)
                continue;
            peak += pool.getPeakUsage().getUsed();
            pool.resetPeakUsage();
        }
        return peak;
    }
}
