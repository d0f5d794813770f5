/*
 * Checks RegDocument, which reads and writes REGEDIT4 text with bracketed sections, quoted names,
 * and string or dword values. The helpers turn a QVariantMap keyed "section/name" into document
 * text and back, and Describe prints a map with each value's type so that comparisons catch a
 * dword read as a string. The tests cover exact output, round trips, lines the reader skips, text
 * cut at every byte, random garbage, values refused on write, and edits that must leave every
 * other line as it was.
 */
#include "platform/storage/regdocument.h"
#include "platform/storage/regformat.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

QVariant Str(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// QVariant::fromValue with a quint32 gives type UInt, which Describe prints as "d:"; a plain int
// (QVariant(5)) is refused by the format.
QVariant Dword(quint32 value)
{
    return QVariant::fromValue(value);
}

// QVariantMap is sorted by key, so Describe and Serialise always walk sections and names in key
// order; a repeated key keeps the later value.
QVariantMap Values(std::initializer_list<std::pair<const char*, QVariant>> entries)
{
    QVariantMap values;
    for (const auto& [key, value] : entries)
        values.insert(QString::fromUtf8(key), value);
    return values;
}

// One line per value, with its type ("s:" string, "d:" DWORD), so that a
// failure shows what differs and a DWORD never passes for a string.
std::string Describe(const QVariantMap& values)
{
    std::string text;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        text += it.key().toStdString();
        switch (it.value().typeId()) {
        case QMetaType::QString:
            text += "=s:" + it.value().toString().toStdString();
            break;
        case QMetaType::UInt:
            text += "=d:" + std::to_string(it.value().toUInt());
            break;
        default:
            // Any other type shows its type name, so a failure makes clear what was read.
            text += "=?:"s + it.value().typeName();
        }
        text += '\n';
    }
    return text;
}

// Passes the size explicitly, so a NUL byte in the text stays inside the view instead of ending
// it.
QByteArrayView View(const std::string& text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// The values of `text`; `recognised` tells whether it began with REGEDIT4.
QVariantMap Parse(QByteArrayView text, bool* recognised = nullptr)
{
    const std::optional<RegDocument> document = RegDocument::FromText(text);
    if (recognised)
        *recognised = document && !text.isEmpty();
    return document ? document->Values() : QVariantMap();
}

// The text of a file holding `values` alone, each key split at its first '/'.
QByteArray Serialise(const QVariantMap& values)
{
    RegDocument document;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        document.SetValue(it.key().left(slash < 0 ? it.key().size() : slash),
                          slash < 0 ? QString() : it.key().mid(slash + 1), it.value());
    }
    return document.Text();
}

}  // namespace

TEST(RegFormat, WritesRegedit4Text)
{
    struct Row {
        const char* name;
        QVariantMap values;
        std::string text;
    };
    // Sections follow in key order, separated by one blank line. A dword is written as eight
    // lower-case hex digits, and only backslash and quote are escaped.
    const std::vector<Row> rows = {
        {"nothing: the header and a blank line", {}, "REGEDIT4\n\n"},
        {"two sections apart by a blank line",
         Values({{"Recent File List/File1", Str("/home/ann/notes/plan")}, {"Settings/PreviewPages", Dword(2)}}),
         "REGEDIT4\n\n[Recent File List]\n\"File1\"=\"/home/ann/notes/plan\"\n\n[Settings]\n"
         "\"PreviewPages\"=dword:00000002\n"},
        {"backslash and quote escaped in names and strings", Values({{"S/a\\b\"c", Str("x\\y\"z")}}),
         "REGEDIT4\n\n[S]\n\"a\\\\b\\\"c\"=\"x\\\\y\\\"z\"\n"},
        {"DWORDs as eight lower-case hex digits",
         Values({{"S/max", Dword(0xffffffffu)}, {"S/ten", Dword(10)}, {"S/zero", Dword(0)}}),
         "REGEDIT4\n\n[S]\n\"max\"=dword:ffffffff\n\"ten\"=dword:0000000a\n\"zero\"=dword:00000000\n"},
        {"UTF-8 written as it is", Values({{"Ü/ñ", Str("日本")}}), "REGEDIT4\n\n[Ü]\n\"ñ\"=\"日本\"\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Serialise(row.values).toStdString(), row.text);
    }
}

TEST(RegFormat, ReadsBackWhatItWrites)
{
    struct Row {
        const char* name;
        QVariantMap values;
    };
    const std::vector<Row> rows = {
        {"backslashes and quotes",
         Values({{"S/\\", Str("\\")}, {"S/\"", Str("\"")}, {"S/mixed", Str("a\\\"b\\\\\"\"c\\")}})},
        {"UTF-8 beyond the basic plane",
         Values({{"Récents/Fichier1", Str("/home/zoë/日本語/🎉.txt")}, {"Récents/U+FEFF first", Str("\xef\xbb\xbfx")}})},
        {"empty string and blanks kept", Values({{"S/empty", Str("")}, {"S/blanks", Str("  a  ")}})},
        {"DWORD extremes", Values({{"S/zero", Dword(0)}, {"S/max", Dword(0xffffffffu)}})},
        {"string that looks like a DWORD stays a string", Values({{"S/n", Str("dword:00000001")}})},
        {"brackets and blanks in section names", Values({{"[a] b/x", Str("1")}, {" c /y", Dword(1)}})},
        {"many sections", Values({{"A/1", Str("a")}, {"A B/2", Str("b")}, {"A-/3", Str("c")}, {"B/4", Dword(4)}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool recognised = false;
        const QVariantMap read = Parse(Serialise(row.values), &recognised);
        EXPECT_TRUE(recognised);
        // Comparing Describe strings also compares types, so a dword read back as a string would
        // fail.
        EXPECT_EQ(Describe(read), Describe(row.values));
    }
}

TEST(RegFormat, SkipsLinesItCannotTake)
{
    struct Row {
        const char* name;
        std::string text;
        std::string read;  // Describe() of what is read
        bool recognised = true;
    };
    // Each bad line is followed by `ok`, so every row also checks that the reader skips just that
    // line and carries on.
    const std::string head = "REGEDIT4\n\n[S]\n";
    const std::string ok = "\"ok\"=\"1\"\n";
    const std::string okRead = "S/ok=s:1\n";
    // Besides bad strings, names and dwords, the reader also drops hex values, the default @,
    // names or sections with a slash, and values outside a usable section. Upper-case dword and
    // hex digits, surrounding blanks, CR LF and a leading byte order mark are all accepted. A
    // later duplicate wins. Without REGEDIT4 on the first line, nothing is read.
    const std::vector<Row> rows = {
        {"tab in a string", head + "\"a\"=\"x\ty\"\n" + ok, okRead},
        {"NUL in a string", head + "\"a\"=\"x\0y\"\n"s + ok, okRead},
        {"DEL in a string", head + "\"a\"=\"x\x7fy\"\n" + ok, okRead},
        {"C1 control U+0085 in a string", head + "\"a\"=\"x\xc2\x85y\"\n" + ok, okRead},
        {"bytes that are not UTF-8", head + "\"a\"=\"x\xffy\"\n" + ok, okRead},
        {"overlong UTF-8", head + "\"a\"=\"\xc0\xaf\"\n" + ok, okRead},
        {"control character in a name", head + "\"a\tb\"=\"x\"\n" + ok, okRead},
        {"escape other than \\\\ and \\\"", head + "\"a\"=\"x\\ny\"\n" + ok, okRead},
        {"unterminated string", head + "\"a\"=\"xy\n" + ok, okRead},
        {"text after the string", head + "\"a\"=\"x\" y\n" + ok, okRead},
        {"no equals sign", head + "\"a\" \"x\"\n" + ok, okRead},
        {"unquoted name", head + "a=\"x\"\n" + ok, okRead},
        {"DWORD of seven digits", head + "\"a\"=dword:0000001\n" + ok, okRead},
        {"DWORD of nine digits", head + "\"a\"=dword:000000001\n" + ok, okRead},
        {"DWORD with a non-hex digit", head + "\"a\"=dword:0000000g\n" + ok, okRead},
        {"DWORD with a sign", head + "\"a\"=dword:-0000001\n" + ok, okRead},
        {"hex value and its continuation line", head + "\"a\"=hex:01,02,\\\n  03,04\n" + ok, okRead},
        {"expandable string hex(2)", head + "\"a\"=hex(2):41,00\n" + ok, okRead},
        {"default value @", head + "@=\"x\"\n" + ok, okRead},
        {"empty name", head + "\"\"=\"x\"\n" + ok, okRead},
        {"name with a slash", head + "\"a/b\"=\"x\"\n" + ok, okRead},
        {"comment", head + "; \"a\"=\"x\"\n" + ok, okRead},
        {"value before any section", "REGEDIT4\n\n\"a\"=\"x\"\n[S]\n" + ok, okRead},
        {"empty section name", "REGEDIT4\n\n[]\n\"a\"=\"x\"\n[S]\n" + ok, okRead},
        {"section name with a slash", "REGEDIT4\n\n[T/U]\n\"a\"=\"x\"\n[S]\n" + ok, okRead},
        {"unclosed section bracket", "REGEDIT4\n\n[T\n\"a\"=\"x\"\n[S]\n" + ok, okRead},
        {"upper-case DWORD and hex digits", head + "\"a\"=DWORD:0000000A\n", "S/a=d:10\n"},
        {"blanks around the line and the equals sign", head + " \t\"a\" = \"x\" \t\n", "S/a=s:x\n"},
        {"CR LF line ends and a byte order mark",
         "\xef\xbb\xbfREGEDIT4\r\n\r\n[S]\r\n\"a\"=\"x\"\r\n\"b\"=dword:00000001\r\n", "S/a=s:x\nS/b=d:1\n"},
        {"a later duplicate wins", head + "\"a\"=\"x\"\n[T]\n\"b\"=\"y\"\n[S]\n\"a\"=dword:00000002\n",
         "S/a=d:2\nT/b=s:y\n"},
        {"last line without a line end", head + ok + "\"b\"=\"y\"", "S/b=s:y\n" + okRead},
        {"no header", "[S]\n" + ok, "", false},
        {"header not on the first line", "\nREGEDIT4\n[S]\n" + ok, "", false},
        {"other header", "Windows Registry Editor Version 5.00\n\n[S]\n" + ok, "", false},
        {"empty text", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts out opposite to the expected answer, so the check proves that Parse wrote it.
        bool recognised = !row.recognised;
        const QVariantMap read = Parse(View(row.text), &recognised);
        EXPECT_EQ(Describe(read), row.read);
        EXPECT_EQ(recognised, row.recognised);
    }
}

// A file cut short (a crash, a full disk) must never yield a value it did not
// hold: each value is either read whole or not at all.
TEST(RegFormat, CutTextYieldsOnlyWholeValues)
{
    // The quotes, backslashes, two-byte letter and eight distinct hex digits put many cut points
    // inside an escape, a character or a dword.
    const QVariantMap values = Values({{"Recent File List/File1", Str("/home/ann/a \"q\\\"")},
                                       {"Recent File List/File2", Str("/tmp/ü")},
                                       {"Settings/PreviewPages", Dword(0x12345678)}});
    const QByteArray full = Serialise(values);
    // Tries every prefix, from the empty one to the whole text.
    for (qsizetype cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const QVariantMap read = Parse(full.first(cut));
        QVariantMap expected;
        // Built from the keys actually read, paired with their full values: a value may be
        // missing, but any value read must be exactly the one written.
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            expected.insert(it.key(), values.value(it.key()));
        EXPECT_EQ(Describe(read), Describe(expected));
    }
    EXPECT_EQ(Describe(Parse(full)), Describe(values));
}

// Garbage, half of it behind a valid header, built from the characters the
// parser looks at: whatever it reads must be values the format can hold and
// write back unchanged.
TEST(RegFormat, GarbageYieldsOnlyValuesItCanHold)
{
    // A fixed seed makes every run produce the same texts, so a failing round can be repeated.
    std::mt19937 random(20240611);
    const std::string alphabet = "\"\\[]=@;:\n\r\t /dwordDWORDhex(2)0123456789abcdefg\x7f\xc2\x85\xff\xc3\xa9"s + '\0';
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Even rounds start with the header, so about half the texts are recognised and actually
        // parsed.
        std::string text = round % 2 == 0 ? "REGEDIT4\n" : "";
        const int length = std::uniform_int_distribution<int>(0, 3000)(random);
        for (int i = 0; i < length; ++i) {
            // Every fifth round draws arbitrary bytes instead of the alphabet.
            text += round % 5 == 0
                        ? char(random())
                        : alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        }
        const QVariantMap read = Parse(View(text));
        // Every key must split into exactly two storable names, and every value must be a dword or
        // a storable string.
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            const QStringList parts = it.key().split(u'/');
            ASSERT_EQ(parts.size(), 2) << it.key().toStdString();
            EXPECT_TRUE(RegFormat::IsStorableName(parts[0]));
            EXPECT_TRUE(RegFormat::IsStorableName(parts[1]));
            const int type = it.value().typeId();
            EXPECT_TRUE(type == QMetaType::UInt ||
                        (type == QMetaType::QString && RegFormat::IsStorableString(it.value().toString())));
        }
        // Whatever was read must survive writing and reading again unchanged.
        EXPECT_EQ(Describe(Parse(Serialise(read))), Describe(read));
    }
}

TEST(RegFormat, LeavesOutWhatItCannotHold)
{
    QVariantMap values = Values({{"S/ok", Str("1")},
                                 {"NoSection", Str("x")},
                                 {"S/tab", Str("a\tb")},
                                 {"S/line", Str("a\nb")},
                                 {"S/a/b", Str("nested")},
                                 {"S/int", QVariant(5)},
                                 {"S/bytes", QVariant(QByteArray("x"))},
                                 {"S/", Str("no name")},
                                 {"T\x01/x", Str("control in section")}});
    // Inserted directly, because a lone surrogate cannot come from the UTF-8 text that Values()
    // decodes.
    values.insert(QStringLiteral("S/lone") + QChar(0xd800), Str("lone surrogate in name"));
    // Only "S/ok" is written; every entry the format cannot hold is left out and leaves no trace,
    // not even an empty section.
    EXPECT_EQ(Serialise(values).toStdString(), "REGEDIT4\n\n[S]\n\"ok\"=\"1\"\n");
}

// A file holds more than the values the program reads: comments, values of
// other types, lines another program got wrong. Saving used to drop them all.
TEST(RegDocument, EditsKeepEveryLineTheyDoNotTouch)
{
    struct Row {
        const char* name;
        std::string before;
        std::function<void(RegDocument&)> edit;
        std::string after;
    };
    const std::string recent = "Recent File List";
    // A rewritten line ends in "\n" even in a CR LF file. Of duplicate values, the later line is
    // rewritten and the earlier one removed, along with a section left empty by that. A new value
    // or section goes in key order. Removing the last value leaves just the header and a blank
    // line.
    const std::vector<Row> rows = {
        {"comment, hex value with its continuation and a cut-off DWORD stay",
         "REGEDIT4\n\n; written by hand\n[Settings]\n\"Blob\"=hex:01,02,\\\n  03,04\n\"PreviewPages\"=dword:0000\n"
         "\"Zoom\"=dword:00000001\n",
         [](RegDocument& d) { d.SetValue("Settings", "Zoom", Dword(2)); },
         "REGEDIT4\n\n; written by hand\n[Settings]\n\"Blob\"=hex:01,02,\\\n  03,04\n\"PreviewPages\"=dword:0000\n"
         "\"Zoom\"=dword:00000002\n"},
        {"a new value goes in key order, after lines it does not read",
         "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n; note\n\"c\"=\"3\"\n", [](RegDocument& d) { d.SetValue("S", "b", Str("2")); },
         "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n; note\n\"b\"=\"2\"\n\"c\"=\"3\"\n"},
        {"a new section goes in key order", "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\n[C]\n\"z\"=\"3\"\n",
         [](RegDocument& d) { d.SetValue("B", "y", Str("2")); },
         "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\n[B]\n\"y\"=\"2\"\n\n[C]\n\"z\"=\"3\"\n"},
        {"a deleted section keeps its comment, and a value written again joins it",
         "REGEDIT4\n\n[Recent File List]\n; "
         "mine\n\"File1\"=\"/a\"\n\"File2\"=\"/b\"\n\n[Settings]\n\"P\"=dword:00000002\n",
         [&](RegDocument& d) {
             // Removing a section keeps its comment line, and the value set next goes back under
             // the same header.
             d.RemoveSection(QString::fromStdString(recent));
             d.SetValue(QString::fromStdString(recent), "File1", Str("/c"));
         },
         "REGEDIT4\n\n[Recent File List]\n; mine\n\"File1\"=\"/c\"\n\n[Settings]\n\"P\"=dword:00000002\n"},
        {"a deleted section with nothing else goes with its blank line",
         "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\n[B]\n\"z\"=\"3\"\n", [](RegDocument& d) { d.RemoveSection("A"); },
         "REGEDIT4\n\n[B]\n\"z\"=\"3\"\n"},
        {"of duplicates the line that counts is rewritten and the others go",
         "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n[T]\n\"b\"=\"2\"\n[S]\n\"a\"=\"3\"\n",
         [](RegDocument& d) { d.SetValue("S", "a", Str("4")); }, "REGEDIT4\n\n[T]\n\"b\"=\"2\"\n[S]\n\"a\"=\"4\"\n"},
        {"byte order mark, CR LF, values outside a usable section stay",
         "\xef\xbb\xbfREGEDIT4\r\n\r\n\"early\"=\"x\"\r\n[T/U]\r\n\"a\"=\"x\"\r\n[S]\r\n\"a\"=\"1\"\r\n",
         [](RegDocument& d) { d.SetValue("S", "a", Str("2")); },
         "\xef\xbb\xbfREGEDIT4\r\n\r\n\"early\"=\"x\"\r\n[T/U]\r\n\"a\"=\"x\"\r\n[S]\r\n\"a\"=\"2\"\n"},
        {"removing the last value leaves an empty file", "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n",
         [](RegDocument& d) { d.RemoveValue("S", "a"); }, "REGEDIT4\n\n"},
        {"what the format cannot hold changes nothing", "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n",
         [](RegDocument& d) {
             // Each of these four edits is refused: a string with a newline, a section with a
             // slash, an empty name, and an int value. The text stays unchanged.
             d.SetValue("S", "a", Str("x\ny"));
             d.SetValue("S/T", "a", Str("x"));
             d.SetValue("S", "", Str("x"));
             d.SetValue("S", "n", QVariant(5));
         },
         "REGEDIT4\n\n[S]\n\"a\"=\"1\"\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<RegDocument> document = RegDocument::FromText(View(row.before));
        // Every "before" text must be recognised; a failure here stops the whole test, not just
        // the row.
        ASSERT_TRUE(document.has_value());
        row.edit(*document);
        EXPECT_EQ(document->Text().toStdString(), row.after);
    }
}
