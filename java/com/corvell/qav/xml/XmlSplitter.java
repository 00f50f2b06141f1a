package com.corvell.qav.xml;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/**
 * Splits the host's report listing into one file per host report, named by
 * the report's element. The listing comes from the host, so it is parsed
 * with DTDs and external entities refused.
 */
public final class XmlSplitter {
    private XmlSplitter() {
    }

    public static void layoutReport(String fileName, String folder, String programFolder, String delimiterText,
            boolean csv) throws IOException, SAXException, ParserConfigurationException {
        Element listing = parse(new File(folder + fileName)).getDocumentElement();
        String delimiter = csv ? decodeDelimiter(delimiterText) : null;
        List<Element> reports = new ArrayList<>();
        NodeList nodes = listing.getChildNodes();
        for (int i = 0; i < nodes.getLength(); i++)
            if (nodes.item(i).getNodeType() == Node.ELEMENT_NODE)
                reports.add((Element) nodes.item(i));
        // The names come from the host: each must name a file of the folder
        // itself, and none is written before all are known to.
        for (Element report : reports) {
            String name = report.getTagName();
            if (name.indexOf(':') >= 0 || name.indexOf('/') >= 0 || name.indexOf('\\') >= 0 || name.contains(".."))
                throw new IllegalArgumentException("invalid host report name \"" + name + "\"");
        }
        for (Element report : reports)
            ReportFiles.write(new ElementNode(report), folder, report.getTagName(), csv, delimiter);
    }

    private static org.w3c.dom.Document parse(File file)
            throws IOException, SAXException, ParserConfigurationException {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_DTD, "");
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_SCHEMA, "");
        factory.setXIncludeAware(false);
        factory.setExpandEntityReferences(false);
        DocumentBuilder builder = factory.newDocumentBuilder();
        // Parse errors are thrown, not printed.
        builder.setErrorHandler(new org.xml.sax.helpers.DefaultHandler() {
            @Override
            public void error(org.xml.sax.SAXParseException e) throws SAXException {
                throw e;
            }
        });
        return builder.parse(file);
    }

    /** The delimiter as the native side escaped it for XML. */
    static String decodeDelimiter(String text) {
        switch (text) {
        case "&#9;":
            return "\t";
        case "&lt;":
            return "<";
        case "&gt;":
            return ">";
        case "&amp;":
            return "&";
        default:
            return text;
        }
    }
}
