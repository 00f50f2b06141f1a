#include "objs/obugb.h"

#include <gtest/gtest.h>

#include <string>

#include "objs/obufile.h"
#include "plat/windows.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class GrowingBufferTest : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(GrowingBufferTest, GrowsPastItsCapacityKeepingTheBytes)
{
    OBUGB* buffer = obuGbNew(1);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        obuGbSave(buffer, static_cast<uint8_t>(i));
        expected += static_cast<char>(i);
    }
    EXPECT_EQ(obuGbMemcpy(buffer, "tail", 4), 4u);
    expected += "tail";
    ASSERT_EQ(obuGbLength(buffer), expected.size());
    EXPECT_EQ(std::string(obuGbFirst(buffer), obuGbLength(buffer)), expected);
    obuGbDelete(buffer);
}

TEST_F(GrowingBufferTest, StrcpyContinuesOneString)
{
    OBUGB* buffer = obuGbNew(4);
    obuGbStrcpy(buffer, "abc");
    obuGbStrcpy(buffer, "");
    obuGbStrcpy(buffer, "defgh");
    EXPECT_STREQ(obuGbFirst(buffer), "abcdefgh");
    EXPECT_EQ(obuGbLength(buffer), 8u);
    obuGbDelete(buffer);
}

TEST_F(GrowingBufferTest, ReadsAndWritesWholeFiles)
{
    std::string in = tempDir() + "/in.bin";
    std::string bytes(5000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    writeFile(in, bytes);
    OBUGB* buffer = obuGbNew(16);
    FILE* file = obuFopen(in.c_str(), "rb");
    EXPECT_EQ(obuGbFRead(buffer, file), 0);
    obuFclose(file);
    std::string out = tempDir() + "/out.bin";
    file = obuFopen(out.c_str(), "wb");
    EXPECT_EQ(obuGbFWrite(buffer, file), 0);
    obuFclose(file);
    EXPECT_EQ(readFile(out), bytes);

    file = obuFopen(in.c_str(), "rb");
    EXPECT_EQ(obuGbFWrite(buffer, file), -1) << "a file open for reading takes no bytes";
    obuFclose(file);
    obuGbDelete(buffer);
}

TEST_F(GrowingBufferTest, TextWindowShowsTheWholeText)
{
    kwbtest::ScriptedUser user;
    HWND window = kwbtest::makeTestWindow();
    constexpr int kEdit = 77;
    HWND edit = CreateWindow(WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 200, 100, window,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEdit)), nullptr, nullptr);
    OBUTW* tw = obuTwNew(window, kEdit);
    EXPECT_EQ(obuTwGethWnd(tw), window);
    obuTwStrcpy(tw, "line 1\r\n");
    obuTwPrintf(tw, "%s %d %.1f\r\n", "line", 2, 2.5);
    EXPECT_EQ(kwbtest::ScriptedUser::text(edit), "line 1\r\nline 2 2.5\r\n");

    std::string longText(5000, 'z');
    obuTwPrintf(tw, "%s", longText.c_str());
    EXPECT_EQ(kwbtest::ScriptedUser::text(edit).size(), 8 + 12 + OBUTW_PRINTF_MAX - 1u);

    std::string out = tempDir() + "/tw.txt";
    FILE* file = obuFopen(out.c_str(), "wb");
    EXPECT_EQ(obuTwFWrite(tw, file), 0);
    obuFclose(file);
    EXPECT_EQ(readFile(out).substr(0, 20), "line 1\r\nline 2 2.5\r\n");
    obuTwDelete(tw);
}

TEST_F(GrowingBufferTest, PointerTextListPairsInOrder)
{
    HPTRSTRLIST list = nullptr;
    ptrStrList_new(&list);
    int a = 0, b = 0, c = 0;
    char text[8] = "first";
    ptrStrList_add(list, &a, text);
    text[0] = 'F'; // the list keeps its own copy
    ptrStrList_add(list, &b, "second");
    ptrStrList_add(list, &a, "again");
    for (int i = 0; i < 300; ++i)
        ptrStrList_add(list, &c, "many");
    EXPECT_EQ(ptrStrList_size(list), 303);
    EXPECT_STREQ(ptrStrList_findStrForPtr(list, &a), "first");
    EXPECT_STREQ(ptrStrList_findStrForPtr(list, &b), "second");
    EXPECT_EQ(ptrStrList_findStrForPtr(list, nullptr), nullptr);
    ptrStrList_delete(&list);
    EXPECT_EQ(list, nullptr);
}

TEST_F(GrowingBufferTest, PointerTextListHandleMisuse)
{
    HPTRSTRLIST list = nullptr;
    EXPECT_INTERNAL_FAILURE(ptrStrList_new(nullptr));
    EXPECT_INTERNAL_FAILURE(ptrStrList_delete(&list));
    ptrStrList_new(&list);
    HPTRSTRLIST second = list;
    EXPECT_INTERNAL_FAILURE(ptrStrList_new(&second));
    ptrStrList_delete(&list);
}

} // namespace
