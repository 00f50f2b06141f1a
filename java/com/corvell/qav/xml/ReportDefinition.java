package com.corvell.qav.xml;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A report's elements as its definition lists them (`definitions/<root>.def`
 * in the jar): one element a line, indented two blanks a level below its
 * parent, "*" after an element that may repeat, "@name" for an attribute of
 * the element above it, "name=a|b" for an element written under any of the
 * names a and b, whose name is then its value, and "+name" for the lines of
 * `name.frag` (the elements several reports share), indented as that line.
 * Blank lines and lines beginning with "#" are skipped.
 */
final class ReportDefinition {
    /** One element of the definition. */
    static final class Element {
        final String name;
        final String path;
        final boolean repeated;
        final List<String> aliases;
        final List<String> attributes = new ArrayList<>();
        final List<Element> children = new ArrayList<>();

        Element(String name, String path, boolean repeated, List<String> aliases) {
            this.name = name;
            this.path = path;
            this.repeated = repeated;
            this.aliases = aliases;
        }

        boolean named() {
            return !aliases.isEmpty();
        }

        boolean isLeaf() {
            return children.isEmpty() && !named();
        }

        /** The column of the element's own value: its path below the record, the record's own name. */
        String valueColumn() {
            return path.isEmpty() ? name : path;
        }

        String attributeColumn(String attribute) {
            return path.isEmpty() ? "@" + attribute : path + "/@" + attribute;
        }

        /** The path of a child of this name: a record's children are named alone. */
        String childPath(String childName) {
            return path.isEmpty() ? (name.isEmpty() ? "" : childName) : path + "/" + childName;
        }

        /** The child written under this name, or null. */
        Element child(String elementName) {
            for (Element child : children)
                if (child.aliases.isEmpty() ? child.name.equals(elementName) : child.aliases.contains(elementName))
                    return child;
            return null;
        }
    }

    private ReportDefinition() {
    }

    /** The definition of the report whose root element has this name, or null without one. */
    static Element forRoot(String rootName) {
        if (!XmlReportWriter.isName(rootName) || rootName.contains(":"))
            return null;
        List<String> lines = new ArrayList<>();
        if (!read(rootName + ".def", "", lines, new ArrayList<>()))
            return null;
        return parse(lines);
    }

    /**
     * The resource's lines with each "+name" line replaced by the lines of
     * `name.frag`, indented as that line was; false when the resource is
     * missing.
     */
    private static boolean read(String resource, String indent, List<String> lines, List<String> including) {
        if (including.contains(resource))
            throw new IllegalArgumentException("definition " + resource + " includes itself");
        try (InputStream in = ReportDefinition.class.getResourceAsStream("definitions/" + resource)) {
            if (in == null)
                return false;
            including.add(resource);
            BufferedReader reader = new BufferedReader(new InputStreamReader(in, StandardCharsets.UTF_8));
            for (String line; (line = reader.readLine()) != null;) {
                String text = line.trim();
                if (text.isEmpty() || text.startsWith("#"))
                    continue;
                String lineIndent = indent + line.substring(0, line.indexOf(text.charAt(0)));
                if (!text.startsWith("+")) {
                    lines.add(lineIndent + text);
                    continue;
                }
                if (!read(text.substring(1) + ".frag", lineIndent, lines, including))
                    throw new IllegalArgumentException("definition " + resource + ": no fragment " + text);
            }
            including.remove(including.size() - 1);
            return true;
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** A definition's root, nameless: its children are the report's records, whose paths are empty. */
    static Element rootElement() {
        return new Element("", "", false, Collections.emptyList());
    }

    static Element parse(List<String> lines) {
        List<Element> open = new ArrayList<>();
        Element root = null;
        int number = 0;
        for (String line : lines) {
            ++number;
            String text = line.trim();
            int indent = line.indexOf(text.charAt(0));
            if (indent % 2 != 0)
                throw new IllegalArgumentException("definition line " + number + ": odd indentation");
            int depth = indent / 2;
            if (root == null) {
                if (depth != 0)
                    throw new IllegalArgumentException("definition line " + number + ": no root");
                root = rootElement();
                open.add(root);
                continue;
            }
            if (depth < 1 || depth > open.size())
                throw new IllegalArgumentException("definition line " + number + ": bad indentation");
            Element parent = open.get(depth - 1);
            if (text.startsWith("@")) {
                parent.attributes.add(text.substring(1));
                continue;
            }
            List<String> aliases = Collections.emptyList();
            int equals = text.indexOf('=');
            if (equals >= 0) {
                aliases = List.of(text.substring(equals + 1).split("\\|"));
                text = text.substring(0, equals);
            }
            boolean repeated = text.endsWith("*");
            String name = repeated ? text.substring(0, text.length() - 1) : text;
            Element element = new Element(name, parent.childPath(name), repeated, aliases);
            parent.children.add(element);
            while (open.size() > depth)
                open.remove(open.size() - 1);
            open.add(element);
        }
        if (root == null)
            throw new IllegalArgumentException("empty definition");
        return root;
    }

    /** The columns of the definition in its order: each element's own value, then its attributes, then its children's. */
    static List<String> columns(Element root) {
        List<String> columns = new ArrayList<>();
        for (Element child : root.children)
            addColumns(child, columns);
        return columns;
    }

    private static void addColumns(Element element, List<String> columns) {
        if (element.isLeaf() || element.named())
            columns.add(element.valueColumn());
        for (String attribute : element.attributes)
            columns.add(element.attributeColumn(attribute));
        for (Element child : element.children)
            addColumns(child, columns);
    }
}
