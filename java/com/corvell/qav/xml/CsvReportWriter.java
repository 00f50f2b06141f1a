package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.IOException;
import java.io.Writer;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Flattens a report tree into CSV that a spreadsheet reads as it stands:
 * first the report header, a "name,value" line per header element, and an
 * empty line; then one row per innermost repeated element, each carrying
 * the values of the elements above it, under a column row that follows the
 * report's definition, every column every time. A repeated element without
 * elements of its own is a list of values, joined with LF in one field. An
 * element the definition does not know gets a column after the
 * definition's, so nothing is lost; a report without a definition (a host
 * report) has only such columns, and an element that appears twice where
 * the definition (or, without one, the record) holds one joins its values
 * with LF in one field.
 */
final class CsvReportWriter {
    private static final Set<String> HEADER_ELEMENTS = Set.of("title", "note1", "note2", "config-file", "upko",
            "date", "time", "scope", "limitations", "user-field-names");

    private final Writer out;
    private final String delimiter;
    private final String qualifier;
    private final Map<String, Integer> columns = new LinkedHashMap<>();
    private final List<Map<Integer, StringBuilder>> rows = new ArrayList<>();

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
        ReportDefinition.Element definition = ReportDefinition.forRoot(root.getName());
        if (definition == null)
            definition = ReportDefinition.rootElement();
        for (String column : ReportDefinition.columns(definition))
            columnOf(column);
        Row row = new Row(fieldDelimiter, textQualifier);
        boolean header = false;
        for (ReportNode child : children(root)) {
            String name = child.getName();
            if (HEADER_ELEMENTS.contains(name)) {
                writeHeader(child, name, row);
                header = true;
                continue;
            }
            ReportDefinition.Element record = definition.child(name);
            if (record == null)
                record = unknown(definition, name);
            rows.addAll(flatten(child, name, record, new HashMap<>()));
        }
        if (header)
            row.end();
        for (String column : columns.keySet())
            row.add(column);
        row.end();
        int width = columns.size();
        for (Map<Integer, StringBuilder> values : rows) {
            for (int i = 0; i < width; i++) {
                StringBuilder value = values.get(i);
                row.add(value == null ? "" : value.toString());
            }
            row.end();
        }
    }

    /** One line per header element with a value, named by its path; an element's attributes follow its name. */
    private void writeHeader(ReportNode node, String name, Row row) throws IOException {
        StringBuilder label = new StringBuilder(name);
        int attributes = node.getNumberOfAttributes();
        for (int i = 0; i < attributes; i++)
            label.append('[').append(node.getAttributeName(i)).append('=').append(node.getAttributeValue(i)).append(']');
        List<ReportNode> children = children(node);
        if (children.isEmpty()) {
            row.add(label.toString());
            row.add(node.getValue());
            row.end();
            return;
        }
        for (ReportNode child : children)
            writeHeader(child, label + "/" + child.getName(), row);
    }

    /** The rows of one element: one per innermost repeated element below it, or its own alone. */
    private List<Map<Integer, StringBuilder>> flatten(ReportNode node, String name,
            ReportDefinition.Element definition, Map<Integer, StringBuilder> above) {
        Map<Integer, StringBuilder> values = new HashMap<>();
        for (Map.Entry<Integer, StringBuilder> entry : above.entrySet())
            values.put(entry.getKey(), new StringBuilder(entry.getValue()));
        Repeated repeated = new Repeated();
        collect(node, name, definition, values, repeated);
        List<Map<Integer, StringBuilder>> out = new ArrayList<>();
        if (repeated.nodes.isEmpty()) {
            // An element known by its name alone, such as an empty section
            // of the fibre links, has nothing to say on a row of its own.
            if (!definition.named() || values.size() > above.size() + 1)
                out.add(values);
            return out;
        }
        for (int i = 0; i < repeated.nodes.size(); i++)
            out.addAll(flatten(repeated.nodes.get(i), repeated.names.get(i), repeated.definitions.get(i), values));
        return out;
    }

    /** The values of the element and of what is not repeated below it; the repeated children noted. */
    private void collect(ReportNode node, String name, ReportDefinition.Element definition,
            Map<Integer, StringBuilder> values, Repeated repeated) {
        if (definition.named())
            add(values, definition.valueColumn(), name);
        int attributes = node.getNumberOfAttributes();
        for (int i = 0; i < attributes; i++)
            add(values, definition.attributeColumn(node.getAttributeName(i)), node.getAttributeValue(i));
        List<ReportNode> children = children(node);
        if (children.isEmpty()) {
            String value = node.getValue();
            if (!value.isEmpty())
                add(values, definition.valueColumn(), value);
            return;
        }
        for (ReportNode child : children) {
            String childName = child.getName();
            ReportDefinition.Element childDefinition = definition.child(childName);
            if (childDefinition == null)
                childDefinition = unknown(definition, childName);
            // A repeated element with elements of its own makes rows; a list of
            // values (partitions of an access list, the hops of a fibre link)
            // stays in one field per row, in its order.
            if (childDefinition.repeated && !childDefinition.isLeaf()) {
                repeated.nodes.add(child);
                repeated.names.add(childName);
                repeated.definitions.add(childDefinition);
            } else {
                collect(child, childName, childDefinition, values, repeated);
            }
        }
    }

    /** The repeated elements met below one element, with their names and definitions. */
    private static final class Repeated {
        final List<ReportNode> nodes = new ArrayList<>();
        final List<String> names = new ArrayList<>();
        final List<ReportDefinition.Element> definitions = new ArrayList<>();
    }

    /** An element the definition does not name: neither repeated nor known, its columns made as they come. */
    private static ReportDefinition.Element unknown(ReportDefinition.Element parent, String name) {
        ReportDefinition.Element element = new ReportDefinition.Element(name, parent.childPath(name), false, List.of());
        parent.children.add(element);
        return element;
    }

    private int columnOf(String column) {
        Integer index = columns.get(column);
        if (index == null) {
            index = columns.size();
            columns.put(column, index);
        }
        return index;
    }

    private void add(Map<Integer, StringBuilder> values, String column, String value) {
        int index = columnOf(column);
        StringBuilder field = values.get(index);
        if (field == null)
            values.put(index, new StringBuilder(value));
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
