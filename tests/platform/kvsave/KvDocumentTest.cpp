/*
 * Pins down the text form of KvDocument from both sides: the exact bytes it writes, and what the
 * parser accepts, keeps or refuses. Entries pair a key with a type name and a value, a TextMap or
 * a GroupTable where the type is known. Tests build documents with Set(), turn them into text with
 * ToText() and back with Parse(), or parse handwritten text and expect a KvFormatError.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kvsave/KvDocument.h"
#include "platform/kvsave/KvFormatError.h"

namespace tx {
namespace {

TEST(KvDocument, WritesTheFileLayout) {
    KvDocument document;
    // The entries inside a table are written in key order, whatever the order given here: a before
    // b, and below -2, 1, 10 by number. The document's own keys keep the order of the Set() calls.
    document.Set("sys", KvValue(TextMap{{"b", "2"}, {"a", "say \"hi\"\\\n"}, {"关卡", "通关"}}));
    document.Set("data_3", KvValue(GroupTable{{10, {{"x", "y"}}}, {-2, {}}, {1, {{"k", "v"}}}}));
    EXPECT_EQ(document.ToText(),
              R"({"sys":{"__type":"dict<string,string>","value":{"a":"say \"hi\"\\\n","b":"2","关卡":"通关"}},)"
              R"("data_3":{"__type":"dict<int,dict<string,string>>","value":{-2:{},1:{"k":"v"},10:{"x":"y"}}}})");
}

TEST(KvDocument, ReadsBackWhatItWrites) {
    KvDocument document;
    // The explicit length 8 keeps the zero byte and what follows it; without it the string would
    // end after "nul".
    const TextMap sys{{"", ""}, {"tab\there", std::string("nul\0byte", 8)}, {"\x01\x1f", "\u00e9\U0001F600"}};
    // Covers both ends of the int range. The minimum is written as a subtraction because
    // 2147483648 does not fit an int, so its negation would not be an int either.
    const GroupTable slot{{0, {}}, {2147483647, {{"a", "b"}}}, {-2147483647 - 1, {{"c", "d"}}}};
    document.Set("sys", KvValue(sys));
    document.Set("data_1", KvValue(slot));
    const KvDocument back = KvDocument::Parse(document.ToText());
    ASSERT_NE(back.Find("sys"), nullptr);
    ASSERT_NE(back.Find("data_1"), nullptr);
    EXPECT_EQ(*back.Find("sys")->value->As<TextMap>(), sys);
    EXPECT_EQ(*back.Find("data_1")->value->As<GroupTable>(), slot);
    EXPECT_EQ(back.Keys(), (std::vector<std::string>{"sys", "data_1"}));
    EXPECT_EQ(back.ToText(), document.ToText());
}

TEST(KvDocument, ToleratesSpacingQuotedIntegerKeysAndEscapes) {
    const std::string text =
        "\xEF\xBB\xBF {\n  \"data_1\" : { \"value\" : { 7 : { \"a\" : \"\\u0041\\u00e9\\ud83d\\ude00\\/\" },"
        " \"8\" : {} }, \"__type\" : \"dict<int,dict<string,string>>\" } ,\r\n"
        "  \"sys\": {\"__type\":\"dict<string,string>\",\"value\":{}}\n}\n";
    const KvDocument document = KvDocument::Parse(text);
    const GroupTable expected{{7, {{"a", "A\u00e9\U0001F600/"}}}, {8, {}}};
    EXPECT_EQ(*document.Find("data_1")->value->As<GroupTable>(), expected);
    EXPECT_TRUE(document.Find("sys")->value->As<TextMap>()->empty());
}

TEST(KvDocument, KeepsEntriesOfUnknownTypesExactly) {
    const std::string future =
        R"({"__type":"list<float>", "value":[1.5, -2e3, {"deep":[true,false,null]}], "note":"x"})";
    KvDocument document = KvDocument::Parse(R"({"future":)" + future +
                                            R"(,"sys":{"__type":"dict<string,string>","value":{}}})");
    const KvDocument::Entry* entry = document.Find("future");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->typeName, "list<float>");
    // There is a type name but no decoded value, so callers must check value before using it. The
    // entry is written back from its original text, spaces, number spelling and the extra "note"
    // included.
    EXPECT_FALSE(entry->value.has_value());

    document.Set("sys", KvValue(TextMap{{"a", "b"}}));
    EXPECT_EQ(document.ToText(),
              R"({"future":)" + future + R"(,"sys":{"__type":"dict<string,string>","value":{"a":"b"}}})");
}

TEST(KvDocument, SetReplacesInPlaceAndRemoveDrops) {
    KvDocument document;
    document.Set("a", KvValue(TextMap{{"v", "1"}}));
    document.Set("b", KvValue(TextMap{}));
    // Replaces the value with one of another type; the key keeps its place before "b" and the type
    // name follows the new value.
    document.Set("a", KvValue(GroupTable{{1, {}}}));
    EXPECT_EQ(document.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(document.Find("a")->typeName, KvValue::GroupTableType);
    EXPECT_TRUE(document.Remove("a"));
    EXPECT_FALSE(document.Remove("a"));
    EXPECT_EQ(document.ToText(), R"({"b":{"__type":"dict<string,string>","value":{}}})");
    EXPECT_TRUE(KvDocument::Parse("{}").Empty());
}

TEST(KvDocument, RejectsMalformedText) {
    // The brackets are balanced, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    struct Case {
        std::string text;
        const char* message;  // part of the error
    };
    // Each text is meant to fail for one reason, named by a part of the message. Where a byte is
    // given it is counted from 0: in the duplicate key case the first entry and its comma fill
    // bytes 0 to 29, so the second "a" starts at 30. The last case needs its length of 6 to carry
    // a zero byte, which must not pass for the end of the text or for spacing.
    const Case cases[] = {
        {"", "empty"},
        {"  \n", "empty"},
        {"[]", "at byte 0: expected '{'"},
        {R"({"sys":{"__type":"dict<string,string>","value":{}})", "end of text"},
        {R"({"sys":{"__type":"dict<string,string>","value":{}}} x)", "after the end"},
        {R"({"sys":{"value":{}}})", "lacks \"__type\" or \"value\""},
        {R"({"sys":{"__type":"dict<string,string>"}})", "lacks"},
        {R"({"sys":{"__type":"dict<string,string>","__type":"x","value":{}}})", "second \"__type\""},
        {R"({"a":{"__type":"t","value":1},"a":{"__type":"t","value":2}})", "at byte 30: duplicate key \"a\""},
        {R"({1:{"__type":"t","value":1}})", "expected a quoted text"},
        {R"({"sys":{"__type":"dict<string,string>","value":{"a":1}}})", "value of \"sys\""},
        {R"({"sys":{"__type":"dict<string,string>","value":{"a":"x","a":"y"}}})", "duplicate dictionary key"},
        {R"({"sys":{"__type":"dict<string,string>","value":{1:"x"}}})", "expected a quoted text"},
        {R"({"d":{"__type":"dict<int,dict<string,string>>","value":{"x":{}}}})", "expected an integer key"},
        {R"({"d":{"__type":"dict<int,dict<string,string>>","value":{99999999999:{}}}})", "expected an integer key"},
        {R"({"d":{"__type":"dict<int,dict<string,string>>","value":{1:{},1:{}}}})", "duplicate dictionary key 1"},
        {R"({"d":{"__type":"dict<int,dict<string,string>>","value":{1:"x"}}})", "'{' opening a text dictionary"},
        {"{\"s\":{\"__type\":\"t\",\"value\":\"a\nb\"}}", "control character"},
        {R"({"s":{"__type":"t","value":"\x"}})", "unknown escape"},
        {R"({"s":{"__type":"t","value":"\ud800"}})", "unpaired surrogate"},
        {R"({"s":{"__type":"t","value":"\u12"}})", "bad hex digit"},
        {R"({"s":{"__type":"t","value":"abc)", "unterminated"},
        {R"({"s":{"__type":"t","value":01.}})", "bad number"},
        {R"({"s":{"__type":"t","value":tru}})", "expected a value"},
        {R"({"s":{"__type":"t","value":)" + deep + "}}", "nesting deeper"},
        {std::string("{\"s\"\0:", 6), "expected ':'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            KvDocument::Parse(c.text);
            // Reached only if Parse() returns. It records the failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const KvFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tx
