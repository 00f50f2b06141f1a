package com.corvell.qav.report;

/**
 * A report node of the native side, known by its handle. The handle is valid
 * only during the layout call that handed the tree over; the native side
 * refuses it afterwards with an IllegalStateException, as it refuses an index
 * outside a node's children or attributes.
 */
public final class ReportNodeProxy implements ReportNode {
    /** Handle 0 names no node: a node without name, value, children or attributes. */
    private static final ReportNode EMPTY = new ReportNode() {
        @Override
        public String getName() {
            return "";
        }

        @Override
        public String getValue() {
            return "";
        }

        @Override
        public boolean isLeaf() {
            return true;
        }

        @Override
        public int getNumberOfChildren() {
            return 0;
        }

        @Override
        public ReportNode getChild(int index) {
            throw new IndexOutOfBoundsException("no child " + index + " of an empty node");
        }

        @Override
        public int getNumberOfAttributes() {
            return 0;
        }

        @Override
        public String getAttributeName(int index) {
            throw new IndexOutOfBoundsException("no attribute " + index + " of an empty node");
        }

        @Override
        public String getAttributeValue(int index) {
            throw new IndexOutOfBoundsException("no attribute " + index + " of an empty node");
        }
    };

    private final int handle;

    private ReportNodeProxy(int handle) {
        this.handle = handle;
    }

    /** The node of the handle; never null. */
    public static ReportNode newProxy(int handle) {
        return handle == 0 ? EMPTY : new ReportNodeProxy(handle);
    }

    @Override
    public String getName() {
        return getName(handle);
    }

    @Override
    public String getValue() {
        return getValue(handle);
    }

    @Override
    public boolean isLeaf() {
        return isLeaf(handle);
    }

    @Override
    public int getNumberOfChildren() {
        return getNumberOfChildren(handle);
    }

    @Override
    public ReportNode getChild(int index) {
        return newProxy(getChild(handle, index));
    }

    @Override
    public int getNumberOfAttributes() {
        return getNumberOfAttributes(handle);
    }

    @Override
    public String getAttributeName(int index) {
        return getAttributeName(handle, index);
    }

    @Override
    public String getAttributeValue(int index) {
        return getAttributeValue(handle, index);
    }

    private static native String getName(int node);

    private static native String getValue(int node);

    private static native boolean isLeaf(int node);

    private static native int getNumberOfChildren(int node);

    private static native int getChild(int node, int index);

    private static native int getNumberOfAttributes(int node);

    private static native String getAttributeName(int node, int index);

    private static native String getAttributeValue(int node, int index);
}
