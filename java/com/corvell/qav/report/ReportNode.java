package com.corvell.qav.report;

/**
 * One node of a report tree as the layouter reads it: a name, a text value,
 * ordered attributes and ordered children.
 */
public interface ReportNode {
    /** The element name. */
    String getName();

    /** The node's text; empty, never null, when it has none. */
    String getValue();

    /** True when the node has no children, whatever its value. */
    boolean isLeaf();

    int getNumberOfChildren();

    /** The child at the zero-based index. */
    ReportNode getChild(int index);

    int getNumberOfAttributes();

    String getAttributeName(int index);

    String getAttributeValue(int index);
}
