package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.IOException;
import java.io.Writer;

/**
 * Writes a report tree as an XML document: two blanks of indentation per
 * level of element-only content, LF line ends, attributes in their order.
 * Host texts may hold markup characters and control bytes, so texts are
 * escaped and control characters XML cannot carry become '?'.
 */
final class XmlReportWriter {
    private static final String INDENT = "  ";

    private final Writer out;

    XmlReportWriter(Writer out) {
        this.out = out;
    }

    void writeDocument(ReportNode root) throws IOException {
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        writeElement(root, 0);
    }

    private void writeElement(ReportNode node, int depth) throws IOException {
        String name = checkedName(node.getName());
        indent(depth);
        out.write('<');
        out.write(name);
        int attributes = node.getNumberOfAttributes();
        for (int i = 0; i < attributes; i++) {
            out.write(' ');
            out.write(checkedName(node.getAttributeName(i)));
            out.write("=\"");
            writeEscaped(node.getAttributeValue(i), true);
            out.write('"');
        }
        int children = node.isLeaf() ? 0 : node.getNumberOfChildren();
        if (children == 0) {
            String value = node.getValue();
            if (value.isEmpty()) {
                out.write("/>\n");
            } else {
                out.write('>');
                writeEscaped(value, false);
                out.write("</" + name + ">\n");
            }
            return;
        }
        out.write(">\n");
        for (int i = 0; i < children; i++)
            writeElement(node.getChild(i), depth + 1);
        indent(depth);
        out.write("</" + name + ">\n");
    }

    private void indent(int depth) throws IOException {
        for (int i = 0; i < depth; i++)
            out.write(INDENT);
    }

    private void writeEscaped(String text, boolean attribute) throws IOException {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
            case '<':
                out.write("&lt;");
                break;
            case '>':
                out.write("&gt;");
                break;
            case '&':
                out.write("&amp;");
                break;
            case '"':
                out.write(attribute ? "&quot;" : "\"");
                break;
            case '\t':
                out.write(attribute ? "&#9;" : "\t");
                break;
            case '\n':
                out.write(attribute ? "&#10;" : "\n");
                break;
            case '\r':
                // A parser would turn a bare CR into LF; the reference keeps it.
                out.write("&#13;");
                break;
            default:
                out.write(c < 0x20 || c == 0xFFFE || c == 0xFFFF ? '?' : c);
            }
        }
    }

    /** The name when it is a valid XML name; an invalid one fails the report. */
    static String checkedName(String name) {
        if (!isName(name))
            throw new IllegalArgumentException("invalid element or attribute name \"" + name + "\"");
        return name;
    }

    static boolean isName(String name) {
        if (name.isEmpty() || !isNameStart(name.charAt(0)))
            return false;
        for (int i = 1; i < name.length(); i++) {
            char c = name.charAt(i);
            if (!isNameStart(c) && !Character.isDigit(c) && c != '-' && c != '.' && c != 0xB7)
                return false;
        }
        return true;
    }

    private static boolean isNameStart(char c) {
        return c == '_' || c == ':' || Character.isLetter(c);
    }
}
