package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.IOException;
import java.io.Writer;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Flattens a report tree into CSV: one row per record, one column per
 * element path with a value or attribute below the record, in the order
 * first seen. The tree is walked once; each record's fields are kept until
 * every column is known.
 */
final class CsvReportWriter {
    private static final Set<String> HEADER_ELEMENTS = Set.of("title", "note1", "note2", "config-file", "upko",
            "date", "time", "scope", "limitations", "user-field-names");
    private static final String FIBER_LINK_REPORT = "fiber-link-report";
    private static final String FIBER_LINK = "fiber-link";
    private static final String SECTION_COLUMN = "section";

    private final Writer out;
    private final String delimiter;
    private final String qualifier;
    private final Set<String> columns = new LinkedHashSet<>();
    private final List<Map<String, StringBuilder>> records = new ArrayList<>();

    /** A null delimiter or qualifier takes the root's attribute, or its default. */
    CsvReportWriter(Writer out, String delimiter, String qualifier) {
        this.out = out;
        this.delimiter = delimiter;
        this.qualifier = qualifier;
    }

    void writeDocument(ReportNode root) throws IOException {
        Map<String, String> rootAttributes = attributes(root);
        String fieldDelimiter = delimiter != null ? delimiter : rootAttributes.getOrDefault("field-delimiter", ",");
        String textQualifier = qualifier != null ? qualifier : rootAttributes.getOrDefault("text-qualifier", "\"");
        if (fieldDelimiter.isEmpty())
            throw new IllegalArgumentException("empty field delimiter");
        boolean sections = FIBER_LINK_REPORT.equals(root.getName());
        if (sections)
            columns.add(SECTION_COLUMN);
        for (ReportNode child : children(root)) {
            String name = child.getName();
            if (HEADER_ELEMENTS.contains(name))
                continue;
            if (!sections) {
                addRecord(child, null);
                continue;
            }
            for (ReportNode link : children(child))
                if (FIBER_LINK.equals(link.getName()))
                    addRecord(link, name);
        }
        if (records.isEmpty())
            return;
        Row row = new Row(fieldDelimiter, textQualifier);
        for (String column : columns)
            row.add(column);
        row.end();
        for (Map<String, StringBuilder> record : records) {
            for (String column : columns) {
                StringBuilder value = record.get(column);
                row.add(value == null ? "" : value.toString());
            }
            row.end();
        }
    }

    private void addRecord(ReportNode record, String section) {
        Map<String, StringBuilder> fields = new LinkedHashMap<>();
        if (section != null)
            add(fields, SECTION_COLUMN, section);
        collect(record, "", fields);
        records.add(fields);
    }

    private void collect(ReportNode node, String prefix, Map<String, StringBuilder> fields) {
        int attributes = node.getNumberOfAttributes();
        for (int i = 0; i < attributes; i++)
            add(fields, prefix + "@" + node.getAttributeName(i), node.getAttributeValue(i));
        List<ReportNode> children = children(node);
        if (children.isEmpty()) {
            String value = node.getValue();
            if (!value.isEmpty())
                add(fields, prefix.isEmpty() ? node.getName() : prefix.substring(0, prefix.length() - 1), value);
            return;
        }
        for (ReportNode child : children)
            collect(child, prefix + child.getName() + "/", fields);
    }

    private void add(Map<String, StringBuilder> fields, String column, String value) {
        columns.add(column);
        StringBuilder field = fields.get(column);
        if (field == null)
            fields.put(column, new StringBuilder(value));
        else
            field.append('\n').append(value);
    }

    private static List<ReportNode> children(ReportNode node) {
        List<ReportNode> children = new ArrayList<>();
        if (node.isLeaf())
            return children;
        int count = node.getNumberOfChildren();
        for (int i = 0; i < count; i++)
            children.add(node.getChild(i));
        return children;
    }

    /** The node's attributes, each read once through the bridge; the first of a name holds. */
    private static Map<String, String> attributes(ReportNode node) {
        Map<String, String> attributes = new LinkedHashMap<>();
        int count = node.getNumberOfAttributes();
        for (int i = 0; i < count; i++)
            attributes.putIfAbsent(node.getAttributeName(i), node.getAttributeValue(i));
        return attributes;
    }

    /** One row at a time: fields qualified where a reader would misread them. */
    private final class Row {
        private final String fieldDelimiter;
        private final String textQualifier;
        private boolean first = true;

        Row(String fieldDelimiter, String textQualifier) {
            this.fieldDelimiter = fieldDelimiter;
            this.textQualifier = textQualifier;
        }

        void add(String field) throws IOException {
            if (!first)
                out.write(fieldDelimiter);
            first = false;
            if (!needsQualifier(field)) {
                out.write(field);
                return;
            }
            out.write(textQualifier);
            out.write(textQualifier.isEmpty() ? field : field.replace(textQualifier, textQualifier + textQualifier));
            out.write(textQualifier);
        }

        void end() throws IOException {
            out.write("\r\n");
            first = true;
        }

        private boolean needsQualifier(String field) {
            return field.contains(fieldDelimiter) || (!textQualifier.isEmpty() && field.contains(textQualifier))
                    || field.indexOf('\r') >= 0 || field.indexOf('\n') >= 0 || field.startsWith(" ")
                    || field.endsWith(" ");
        }
    }
}
