package com.corvell.qav.probe;

import com.corvell.qav.report.ReportNode;
import com.corvell.qav.report.ReportNodeProxy;
import com.corvell.qav.util.IMT;
import com.corvell.qav.util.Profile;
import java.util.function.Supplier;

/**
 * Calls the natives as the report layouter does and answers the native tests
 * with texts: a result as its text, an IllegalStateException of the native
 * side as "refused: " and its message, any other throwable as "thrown: " and
 * its class.
 */
public final class JniProbe {
    /** A node kept beyond the layout call that handed it over. */
    private static ReportNode kept;

    private JniProbe() {
    }

    private static String outcome(Supplier<Object> call) {
        try {
            return String.valueOf(call.get());
        } catch (IllegalStateException e) {
            return "refused: " + e.getMessage();
        } catch (Throwable t) {
            return "thrown: " + t.getClass().getName();
        }
    }

    private static String names(String[] list) {
        return list == null ? "null" : list.length + ":" + String.join(",", list);
    }

    /**
     * Reads every node once, each part through its native once, and writes
     * it to the text when there is one: name{@a=v,...}="value"[children].
     * Returns the number of nodes.
     */
    private static long visit(ReportNode node, StringBuilder out) {
        String name = node.getName();
        int attributes = node.getNumberOfAttributes();
        String[] attributeTexts = new String[attributes];
        for (int i = 0; i < attributes; i++) {
            attributeTexts[i] = "@" + node.getAttributeName(i) + "=" + node.getAttributeValue(i);
        }
        String value = node.getValue();
        boolean leaf = node.isLeaf();
        int children = node.getNumberOfChildren();
        if (out != null) {
            out.append(name);
            if (attributes > 0) {
                out.append('{').append(String.join(",", attributeTexts)).append('}');
            }
            if (!value.isEmpty()) {
                out.append("=\"").append(value).append('"');
            }
        }
        long nodes = 1;
        if (!leaf) {
            if (out != null) {
                out.append('[');
            }
            for (int i = 0; i < children; i++) {
                if (out != null && i > 0) {
                    out.append(',');
                }
                nodes += visit(node.getChild(i), out);
            }
            if (out != null) {
                out.append(']');
            }
        }
        return nodes;
    }

    public static String walk(int root) {
        StringBuilder out = new StringBuilder();
        return outcome(() -> {
            visit(ReportNodeProxy.newProxy(root), out);
            return out.toString();
        });
    }

    public static long count(int root) {
        return visit(ReportNodeProxy.newProxy(root), null);
    }

    public static String value(int node) {
        return outcome(() -> {
            String value = ReportNodeProxy.newProxy(node).getValue();
            return value == null ? "null value" : value.length() + ":" + value;
        });
    }

    public static String isLeaf(int node) {
        return outcome(() -> ReportNodeProxy.newProxy(node).isLeaf());
    }

    public static String child(int node, int index) {
        return outcome(() -> ReportNodeProxy.newProxy(node).getChild(index).getName());
    }

    public static String attributeName(int node, int index) {
        return outcome(() -> ReportNodeProxy.newProxy(node).getAttributeName(index));
    }

    public static String attributeValue(int node, int index) {
        return outcome(() -> ReportNodeProxy.newProxy(node).getAttributeValue(index));
    }

    public static void keep(int node) {
        kept = ReportNodeProxy.newProxy(node);
    }

    public static String readKept() {
        return outcome(() -> kept.getName());
    }

    /** The proxy of handle 0: "name|value|children|attributes|leaf". */
    public static String empty() {
        return outcome(() -> {
            ReportNode node = ReportNodeProxy.newProxy(0);
            return node == null ? "null proxy"
                    : node.getName() + "|" + node.getValue() + "|" + node.getNumberOfChildren() + "|"
                            + node.getNumberOfAttributes() + "|" + node.isLeaf();
        });
    }

    public static String trace(String text) {
        return outcome(() -> {
            IMT.trace(text);
            return "traced";
        });
    }

    public static String write(String file, String mode) {
        return outcome(() -> IMT.write(file, mode));
    }

    public static String writeOnCondition(String key, String file, String mode) {
        return outcome(() -> {
            IMT.writeOnCondition(key, file, mode);
            return "done";
        });
    }

    public static void setlim(int limit) {
        IMT.setlim(limit);
    }

    public static void hdump(int node, int offset, int length) {
        IMT.hdump(node, offset, length);
    }

    public static long timerstart() {
        return IMT.timerstart();
    }

    public static long elapsed(long start) {
        return IMT.elapsed(start);
    }

    public static String read(String file, String section, String key) {
        return outcome(() -> {
            String value = Profile.readProfileString(file, section, key);
            return value == null ? "null" : value.length() + ":" + value;
        });
    }

    public static String writeProfile(String file, String section, String key, String value) {
        return outcome(() -> Profile.writeProfileString(file, section, key, value));
    }

    public static String sections(String file) {
        return outcome(() -> names(Profile.readProfileSections(file)));
    }

    public static String keys(String file, String section) {
        return outcome(() -> names(Profile.readProfileKeys(file, section)));
    }
}
