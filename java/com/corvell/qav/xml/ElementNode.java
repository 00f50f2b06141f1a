package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.util.ArrayList;
import java.util.List;
import org.w3c.dom.Attr;
import org.w3c.dom.Element;
import org.w3c.dom.NamedNodeMap;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/** A parsed element read as a report node: its child elements, or its text when it has none. */
final class ElementNode implements ReportNode {
    private final Element element;
    private final List<Element> children = new ArrayList<>();

    ElementNode(Element element) {
        this.element = element;
        NodeList nodes = element.getChildNodes();
        for (int i = 0; i < nodes.getLength(); i++)
            if (nodes.item(i).getNodeType() == Node.ELEMENT_NODE)
                children.add((Element) nodes.item(i));
    }

    @Override
    public String getName() {
        return element.getTagName();
    }

    @Override
    public String getValue() {
        return children.isEmpty() ? element.getTextContent() : "";
    }

    @Override
    public boolean isLeaf() {
        return children.isEmpty();
    }

    @Override
    public int getNumberOfChildren() {
        return children.size();
    }

    @Override
    public ReportNode getChild(int index) {
        return new ElementNode(children.get(index));
    }

    @Override
    public int getNumberOfAttributes() {
        return element.getAttributes().getLength();
    }

    @Override
    public String getAttributeName(int index) {
        return attribute(index).getName();
    }

    @Override
    public String getAttributeValue(int index) {
        return attribute(index).getValue();
    }

    private Attr attribute(int index) {
        NamedNodeMap attributes = element.getAttributes();
        if (index < 0 || index >= attributes.getLength())
            throw new IndexOutOfBoundsException("no attribute " + index + " of " + getName());
        return (Attr) attributes.item(index);
    }
}
