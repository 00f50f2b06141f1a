// The report-node natives, called from Java through the probe on trees built
// here: what the layouter reads, and what it is refused.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bridge_fixture.h"
#include "graf/reportnode.h"
#include "jnicall.h"
#include "objs/handles.h"
#include "support/death_root.h"
#include "support/objs_start.h"

namespace {

using kwbtest::BridgeTest;

constexpr char INT_TO_TEXT[] = "(I)Ljava/lang/String;";
constexpr char INDEXED[] = "(II)Ljava/lang/String;";

// r{@a=1,@b=}[x="Grüße €",y{@c=3}], the value in the code page's bytes.
std::unique_ptr<ReportNode> sampleTree()
{
    // The caller owns the root and through it both children, x at index 0 and y at index 1.
    std::unique_ptr<ReportNode> root(new ReportNode("r", ""));
    root->addAttribute("a", "1");
    root->addAttribute("b", "");
    // False keeps a child even when its value is empty, which y below needs. The literal is split
    // so that the "e" is not read as part of the hex escape.
    root->addChild("x",
                   "Gr\xFC\xDF"
                   "e \x80",
                   false);
    root->addChild("y", "", false)->addAttribute("c", "3");
    return root;
}

class ReportNodeWalk : public BridgeTest {};

TEST_F(ReportNodeWalk, TheProbeReadsATreeBuiltHereWithItsTextsInTheCodePage)
{
    std::unique_ptr<ReportNode> root = sampleTree();
    // Handles belong to the scope that the fixture opened, and stay valid until it closes or the
    // test ends.
    const int32_t r = objs_handleOf(root.get());
    const int32_t x = objs_handleOf(root->children[0]);
    const int32_t y = objs_handleOf(root->children[1]);

    // An attribute with an empty value is still shown, as "@b=", while an empty node value is left
    // out.
    EXPECT_EQ(text("walk", INT_TO_TEXT, r), "r{@a=1,@b=}[x=\"Grüße €\",y{@c=3}]");
    EXPECT_EQ(text("value", INT_TO_TEXT, x), "7:Grüße €");
    EXPECT_EQ(text("value", INT_TO_TEXT, y), "0:");
    // A leaf is a node without children. The attribute of y makes no difference.
    EXPECT_EQ(text("isLeaf", INT_TO_TEXT, y), "true");
    EXPECT_EQ(text("isLeaf", INT_TO_TEXT, r), "false");
    // The children's handles that the walk was given are the ones known here.
    EXPECT_EQ(text("child", INDEXED, r, 1), "y");
    // Asking again for a node within one scope gives the handle it already has.
    EXPECT_EQ(objs_handleOf(root->children[1]), y);
}

// Short texts are converted on the stack, long ones on the heap: either
// comes over whole.
TEST_F(ReportNodeWalk, ValuesOfAnyLengthComeOverWhole)
{
    std::unique_ptr<ReportNode> root(new ReportNode("r", ""));
    // The lengths lie on both sides of 256, where an off-by-one in a buffer would show, and 5000
    // is far beyond it.
    for (size_t length : {1u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        // The last byte is above 0x7F, so a value that lost its end or was not converted there
        // differs from the expected text.
        ReportNode* node = root->addChild("v", std::string(length - 1, 'a') + "\xFC", false);
        EXPECT_EQ(text("value", INT_TO_TEXT, objs_handleOf(node)),
                  std::to_string(length) + ":" + std::string(length - 1, 'a') + "ü");
    }
}

TEST_F(ReportNodeWalk, EveryPartIsReadThroughItsNativeOncePerNodeOrAttribute)
{
    std::unique_ptr<ReportNode> root = sampleTree();
    // The log was cleared in set-up, so the counts below come from this one walk.
    text("walk", INT_TO_TEXT, objs_handleOf(root.get()));
    // The tree has three nodes, r, x and y, and three attributes, a, b and c. Only r has children,
    // hence two calls for a child. A native that was not called counts 0, and a name the log does
    // not know gives -1.
    const struct {
        const char* native;
        int64_t calls;
    } cases[] = {
        {"ReportNodeProxy.getName", 3},
        {"ReportNodeProxy.getValue", 3},
        {"ReportNodeProxy.isLeaf", 3},
        {"ReportNodeProxy.getNumberOfChildren", 3},
        {"ReportNodeProxy.getChild", 2},
        {"ReportNodeProxy.getNumberOfAttributes", 3},
        {"ReportNodeProxy.getAttributeName", 3},
        {"ReportNodeProxy.getAttributeValue", 3},
        {"IMT.trace", 0},
        {"ReportNodeProxy.none", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qavjni_callCount(c.native), c.calls) << c.native;
}

TEST_F(ReportNodeWalk, HandleZeroIsAnEmptyProxyThatCallsNoNative)
{
    // The name and the value are empty, both counts are 0 and the proxy is a leaf, so a walk ends
    // there at once.
    EXPECT_EQ(text("empty", "()Ljava/lang/String;"), "||0|0|true");
    EXPECT_EQ(text("walk", INT_TO_TEXT, 0), "");
    for (const char* native : {"ReportNodeProxy.getName", "ReportNodeProxy.getValue", "ReportNodeProxy.isLeaf",
                               "ReportNodeProxy.getNumberOfChildren", "ReportNodeProxy.getNumberOfAttributes"})
        EXPECT_EQ(qavjni_callCount(native), 0) << native;
}

TEST_F(ReportNodeWalk, AnIndexOutsideTheListsIsRefusedAsAnInternalFailure)
{
    std::unique_ptr<ReportNode> root = sampleTree();
    const int32_t r = objs_handleOf(root.get());
    // The root has two children and two attributes, so 0 and 1 are valid and 2, the count itself,
    // is the first index outside.
    const struct {
        const char* method;
        int index;
        bool refused;
    } cases[] = {
        {"child", -1, true},         {"child", 2, true},           {"child", 0, false},
        {"attributeName", 2, true},  {"attributeName", -1, true},  {"attributeName", 1, false},
        {"attributeValue", 2, true}, {"attributeValue", 1, false},
    };
    for (const auto& c : cases) {
        std::string answer = text(c.method, INDEXED, r, c.index);
        EXPECT_EQ(answer.starts_with("refused: internal failure reportnodeproxy.cpp\\"), c.refused)
            << c.method << " " << c.index << ": " << answer;
    }
}

TEST_F(ReportNodeWalk, AHandleOfAClosedScopeOrNeverGivenIsRefused)
{
    std::unique_ptr<ReportNode> root = sampleTree();
    // A second scope inside the fixture's one. Handles given from here on end with it.
    objs_handleScopeOpen();
    const int32_t inner = objs_handleOf(root->children[0]);
    // The probe holds on to the handle, so that the same number can be read before and after the
    // scope closes.
    call("keep", "(I)V", inner);
    EXPECT_EQ(text("readKept", "()Ljava/lang/String;"), "x");
    objs_handleScopeClose();
    // The node is alive, but its handle belongs to a layout call that ended.
    for (int32_t stale : {inner, inner + 1000, -5}) {
        std::string answer = text("value", INT_TO_TEXT, stale);
        EXPECT_TRUE(answer.starts_with("refused: internal failure reportnodeproxy.cpp\\")) << stale << answer;
    }
    EXPECT_TRUE(text("readKept", "()Ljava/lang/String;").starts_with("refused: ")) << "kept";
    // A new registration never takes the stale number.
    EXPECT_NE(objs_handleOf(root->children[0]), inner);
}

TEST_F(ReportNodeWalk, ACharacterWithoutASingleByteFormArrivesAsAQuestionMark)
{
    // U+4E2D is not in the code page and becomes "?". The other two have a byte each, 0xFC and
    // 0x80, so the four characters give four bytes.
    std::string trace = kwbtest::traceOf([&] {
        EXPECT_EQ(text("trace", "(Ljava/lang/String;)Ljava/lang/String;", java16(u"a\u4E2D\u00FC\u20AC")), "traced");
    });
    EXPECT_EQ(trace, "a?\xFC\x80\n");
}

// The bridge makes and reads Java strings only through UTF-16 and the code
// page: the machine's UTF-8 forms mangle every byte of 0x80 and above.
TEST(JniSources, NoNativeUsesTheMachinesUtf8Strings)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KWB_JNI_SOURCES)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::string source = kwbtest::fileText(entry.path().string());
        // This is a plain text search, so the words count even inside a comment of those sources.
        // The pieces cover whole families of calls: "StringUTF" alone matches both NewStringUTF
        // and GetStringUTFChars.
        for (const char* call : {"StringUTF", "UTFChars", "UTFRegion", "UTFLength"})
            EXPECT_EQ(source.find(call), std::string::npos) << entry.path() << " uses " << call;
    }
    // A wrong or nearly empty directory would pass the search with nothing to find, so a minimum
    // of files is asked for.
    EXPECT_GE(files, 5);
}

// Without the tests' hook an internal failure ends the program, as it does
// everywhere else.
class ReportNodeWalkDeath : public kwbtest::DeathTestRootTest {
protected:
    void SetUp() override
    {
        DeathTestRootTest::SetUp();
        // This fixture does not build on BridgeTest, so the object layer is started here and the
        // Java machine in the child process.
        kwbtest::startObjs();
    }
};

TEST_F(ReportNodeWalkDeath, ARefusedIndexEndsTheProgram)
{
    // In this style the child runs the test program anew instead of going on from a fork. A fork
    // copies only the calling thread, and a Java machine cannot work without its others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child calls the proxy's own methods rather than the probe. The root has two children, so
    // index 2 must abort. The exit codes tell the other ends apart: 3 when the machine does not
    // start, 5 when making the proxy throws and 4 when the refused call returns. None of them is
    // SIGABRT, so each fails the test. The pattern also wants the source name, a backslash and a
    // number in the child's error output.
    EXPECT_EXIT(
        {
            if (!jvm_invoke())
                std::exit(3);
            JNIEnv* env = jvm_getEnv();
            jclass proxy = env->FindClass("com/corvell/qav/report/ReportNodeProxy");
            jmethodID newProxy = env->GetStaticMethodID(proxy, "newProxy", "(I)Lcom/corvell/qav/report/ReportNode;");
            jclass node = env->FindClass("com/corvell/qav/report/ReportNode");
            jmethodID getChild = env->GetMethodID(node, "getChild", "(I)Lcom/corvell/qav/report/ReportNode;");
            std::unique_ptr<ReportNode> root = sampleTree();
            objs_handleScopeOpen();
            jobject r = env->CallStaticObjectMethod(proxy, newProxy, objs_handleOf(root.get()));
            if (env->ExceptionCheck())
                std::exit(5);
            env->CallObjectMethod(r, getChild, 2);
            std::exit(4);
        },
        testing::KilledBySignal(SIGABRT), "reportnodeproxy\\.cpp\\\\[0-9]+");
}

} // namespace
