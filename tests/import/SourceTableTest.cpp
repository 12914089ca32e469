// The former tables as the imports read them, whichever program wrote them.

#include "import/ImportFrame.h"
#include "platform/dbase/DbaseCodePages.h"
#include "support/DbaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

// Per kind of header: a deleted record is skipped, a blank number, a null
// flag and the marker date 30/12/1899 read empty, and a text keeps its
// leading marker character, loses its padding and is decoded from
// Windows-1252.
TEST(SourceTableTest, EveryKindOfHeaderReadsAlike)
{
    for (const DbaseKind kind : {DbaseKind::DBase3, DbaseKind::DBase4, DbaseKind::FoxPro2, DbaseKind::VisualFoxPro}) {
        SCOPED_TRACE(int(kind));
        QTemporaryDir dir;
        ASSERT_TRUE(writeDbaseTable(dir.filePath("FDMASTER.DBF"),
                                    {{"Num", 'C', 10}, {"FdAmt", 'N', 10, 2}, {"Opened", 'D', 8}, {"Day", 'N', 8, 0, true}},
                                    {{{QByteArray("\x05 add"), 12.5, QDate(1899, 12, 30), QVariant()}},
                                     {{QByteArray("A12"), 1.0, QDate(2010, 4, 1), 3.0}, true},
                                     {{QByteArray("Mah\xE9sh"), QVariant(), QDate(2010, 4, 1), 4.0}}},
                                    kind));
        ImportSource source(dir.path());
        const SourceTable t = source.open("FDMaster", {"NUM", "FdAmt", "Opened"});
        ASSERT_EQ(t.rowCount(), 2);
        EXPECT_EQ(t.at(1).record, 3) << "records keep their numbers in the file";
        EXPECT_EQ(t.text(0, "Num"), QStringLiteral("\x05 add"));
        EXPECT_EQ(t.text(1, "Num"), QStringLiteral("Mah\u00E9sh"));
        EXPECT_FALSE(t.date(0, "Opened").isValid()) << "30/12/1899 is no date";
        EXPECT_EQ(t.date(1, "Opened"), QDate(2010, 4, 1));
        EXPECT_TRUE(t.isNull(1, "FdAmt"));
        EXPECT_DOUBLE_EQ(t.number(1, "FdAmt"), 0.0);
        EXPECT_THROW(t.strictNumber(1, "FdAmt"), ImportRowRefused);
        if (kind == DbaseKind::VisualFoxPro) {
            EXPECT_TRUE(t.isNull(0, "Day")) << "its null flag is set";
        }
        EXPECT_DOUBLE_EQ(t.number(1, "Day"), 4.0);
        // Every number is read by its field's sign rule: an amount no
        // account holds below 0 refuses its record, and a field the rules do
        // not list is not read as a number at all.
        EXPECT_THROW(t.signChecked(0, "FdAmt", -12.5), ImportRowRefused);
        EXPECT_DOUBLE_EQ(t.signChecked(0, "FdAmt", 12.5), 12.5);
        EXPECT_THROW(t.number(1, "Num"), KoviraError);
    }
}

// A table's texts are read by the code page its language driver byte
// declares; a table that declares Windows-1252, none or one unknown is read
// as Windows-1252, byte for byte (the Gujarati of the legacy font travels so).
// A byte that is no character of a declared code page refuses its record.
TEST(SourceTableTest, TextsAreReadByTheirTablesCodePage)
{
    struct Case {
        quint8 driver;
        QByteArray bytes;
        QString text;  // empty: refused
    };
    const QList<Case> cases{
        {0x00, "Mah\xE8sh", QStringLiteral("Mah\u00E8sh")},  {0x03, "\x81\x9D", QStringLiteral("\u0081\u009D")},
        {0x7F, "\xE8", QStringLiteral("\u00E8")},            {0xC8, "Mah\xE8sh", QStringLiteral("Mah\u010Dsh")},
        {0x65, "\xE8\x80", QStringLiteral("\u0448\u0410")}, {0xC9, "\xC0", QStringLiteral("\u0410")},
        {0x66, "\xE8\x9B", QStringLiteral("\u03A6\u00F8")},
        {0xC8, "Jan\x81", QString()},                         {0xC8, "\x98", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("driver 0x%1, %2").arg(c.driver, 2, 16).arg(QString::fromLatin1(c.bytes.toHex())).toStdString());
        QTemporaryDir dir;
        QByteArray bytes = dbaseTableBytes({{"MName", 'C', 20}}, {{{QByteArray("Ramesh")}}, {{c.bytes}}});
        bytes[29] = char(c.driver);
        QFile file(dir.filePath("MMMember.DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ImportSource source(dir.path());
        const SourceTable t = source.open("MMMember", {"MName"});
        EXPECT_EQ(t.text(0, "MName"), QStringLiteral("Ramesh"));
        if (!c.text.isEmpty()) {
            EXPECT_EQ(t.text(1, "MName"), c.text);
            continue;
        }
        try {
            t.text(1, "MName");
            ADD_FAILURE() << "the byte of no character was read";
        } catch (const ImportRowRefused& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("MMMember, record 2: the field MName of")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("windows-1250"))) << e.description().toStdString();
        }
    }
}

// The upper half (0x80 to 0xFF) of every code page a table's header may
// declare, as its maker's tables give it; "?" marks a byte it leaves
// undefined. The lower half is ASCII in each (0x1A, 0x1C and 0x7F too).
// Windows-1252 ("") is read byte for byte, its five undefined bytes kept as
// the control character of the same value.
struct CodePageTable {
    quint8 driver;
    const char* name;
    const char16_t* high;
};
const CodePageTable kCodePages[] = {
    {0x01, "IBM437",
      u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
      u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"},
    {0x02, "IBM850",
      u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
      u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
      u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
      u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0"},
    {0x64, "IBM852",
      u"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
      u"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
      u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
      u"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0"},
    {0x6B, "IBM857",
      u"ÇüéâäàåçêëèïîıÄÅÉæÆôöòûùİÖÜø£ØŞş"
      u"áíóúñÑĞğ¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
      u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ºªÊËÈ?ÍÎÏ┘┌█▄¦Ì▀"
      u"ÓßÔÒõÕµ?×ÚÛÙìÿ¯´\u00AD±?¾¶§÷¸°¨·¹³²■\u00A0"},
    {0x08, "IBM865",
      u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø₧ƒ"
      u"áíóúñÑªº¿⌐¬½¼¡«¤░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"},
    {0x65, "IBM866",
      u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
      u"абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      u"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0"},
    {0x6A, "IBM737",
      u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθ"
      u"ικλμνξοπρσςτυφχψ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      u"ωάέήϊίόύϋώΆΈΉΊΌΎΏ±≥≤ΪΫ÷≈°∙·√ⁿ²■\u00A0"},
    {0x7C, "windows-874",
      u"€????…???????????‘’“”•–—????????"
      u"\u00A0กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟ"
      u"ภมยรฤลฦวศษสหฬอฮฯะ\u0E31าำ\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E3A????฿"
      u"เแโใไๅๆ\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C\u0E4D\u0E4E๏๐๑๒๓๔๕๖๗๘๙๚๛????"},
    {0xC8, "windows-1250",
      u"€?‚?„…†‡?‰Š‹ŚŤŽŹ?‘’“”•–—?™š›śťžź"
      u"\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
      u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
      u"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙"},
    {0xC9, "windows-1251",
      u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—?™љ›њќћџ"
      u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
      u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
      u"абвгдежзийклмнопрстуфхцчшщъыьэюя"},
    {0xCB, "windows-1253",
      u"€?‚ƒ„…†‡?‰?‹?????‘’“”•–—?™?›????"
      u"\u00A0΅Ά£¤¥¦§¨©?«¬\u00AD®―°±²³΄µ¶·ΈΉΊ»Ό½ΎΏ"
      u"ΐΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡ?ΣΤΥΦΧΨΩΪΫάέήί"
      u"ΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ?"},
    {0xCA, "windows-1254",
      u"€?‚ƒ„…†‡ˆ‰Š‹Œ????‘’“”•–—˜™š›œ??Ÿ"
      u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"
      u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏĞÑÒÓÔÕÖ×ØÙÚÛÜİŞß"
      u"àáâãäåæçèéêëìíîïğñòóôõö÷øùúûüışÿ"},
    {0x7D, "windows-1255",
      u"€?‚ƒ„…†‡ˆ‰?‹?????‘’“”•–—˜™?›????"
      u"\u00A0¡¢£₪¥¦§¨©×«¬\u00AD®¯°±²³´µ¶·¸¹÷»¼½¾¿"
      u"\u05B0\u05B1\u05B2\u05B3\u05B4\u05B5\u05B6\u05B7\u05B8\u05B9?\u05BB\u05BC\u05BD־\u05BF׀\u05C1\u05C2׃װױײ׳״???????"
      u"אבגדהוזחטיךכלםמןנסעףפץצקרשת??\u200E\u200F?"},
    {0x7E, "windows-1256",
      u"€پ‚ƒ„…†‡ˆ‰ٹ‹Œچژڈگ‘’“”•–—ک™ڑ›œ\u200C\u200Dں"
      u"\u00A0،¢£¤¥¦§¨©ھ«¬\u00AD®¯°±²³´µ¶·¸¹؛»¼½¾؟"
      u"ہءآأؤإئابةتثجحخدذرزسشصض×طظعغـفقك"
      u"àلâمنهوçèéêëىيîï\u064B\u064C\u064D\u064Eô\u064F\u0650÷\u0651ù\u0652ûü\u200E\u200Fے"},
    {0xCC, "windows-1257",
      u"€?‚?„…†‡?‰?‹?¨ˇ¸?‘’“”•–—?™?›?¯˛?"
      u"\u00A0?¢£¤?¦§Ø©Ŗ«¬\u00AD®Æ°±²³´µ¶·ø¹ŗ»¼½¾æ"
      u"ĄĮĀĆÄÅĘĒČÉŹĖĢĶĪĻŠŃŅÓŌÕÖ×ŲŁŚŪÜŻŽß"
      u"ąįāćäåęēčéźėģķīļšńņóōõö÷ųłśūüżž˙"},
    {0x03, "",
      u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"
      u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"
      u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
      u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"},
};

SourceTable tableOfBytes(const QTemporaryDir& dir, quint8 driver, ImportSource& source)
{
    QList<DbaseRecord> records;
    for (int b = 0; b < 256; ++b)
        records << DbaseRecord{{QByteArray("A") + char(b) + "B"}};
    QByteArray bytes = dbaseTableBytes({{"MName", 'C', 3}}, records);
    bytes[29] = char(driver);
    QFile file(dir.filePath("MMMember.DBF"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return source.open("MMMember", {"MName"});
}

// Every byte of every code page the reader names is read as its character,
// or refuses its record naming the byte.
TEST(SourceTableTest, EveryByteOfEveryCodePageIsItsCharacterOrRefusedByName)
{
    QStringList tested;
    for (const CodePageTable& page : kCodePages) {
        SCOPED_TRACE(page.name);
        tested << QString::fromLatin1(page.name);
        ASSERT_EQ(std::char_traits<char16_t>::length(page.high), 128u);
        QTemporaryDir dir;
        ImportSource source(dir.path());
        const SourceTable t = tableOfBytes(dir, page.driver, source);
        EXPECT_TRUE(source.codePageNotes().isEmpty()) << source.codePageNotes().join('\n').toStdString();
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(b);
            const char16_t c = b < 0x80 ? char16_t(b) : page.high[b - 0x80];
            const bool none = b == 0 || c == u'?' && b >= 0x80;
            try {
                const QString text = t.text(b, "MName");
                EXPECT_FALSE(none) << "read as U+" << QString::number(text.at(1).unicode(), 16).toStdString();
                EXPECT_EQ(text, QStringLiteral("A") + QChar(c) + QStringLiteral("B"));
            } catch (const ImportRowRefused& e) {
                EXPECT_TRUE(none) << e.description().toStdString();
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("MMMember, record %1: ").arg(b + 1)))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(b == 0 ? QStringLiteral("NUL")
                                                            : QStringLiteral("byte 0x%1").arg(b, 2, 16, QLatin1Char('0'))))
                    << e.description().toStdString();
            }
        }
    }
    for (const QByteArray& name : dbaseCodePages())
        EXPECT_TRUE(tested.contains(QString::fromLatin1(name))) << name.toStdString() << " is not tested";
}

// A code page the reader does not know is read as Windows-1252 and said by
// its table and byte; tables of one run that declare different code pages
// are said too.
TEST(SourceTableTest, AnUnknownOrAMixedCodePageIsSaid)
{
    QTemporaryDir dir;
    for (const auto& [name, driver] : {std::pair{"AccMas00", 0x7B}, std::pair{"Jentry00", 0x01}, std::pair{"Cashbk00", 0x03}}) {
        QByteArray bytes = dbaseTableBytes({{"Name", 'C', 20}}, {{{QByteArray("CAF\x90 A/C")}}});
        bytes[29] = char(driver);
        QFile file(dir.filePath(QString::fromLatin1(name) + ".DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ImportSource source(dir.path());
    EXPECT_EQ(source.open("AccMas00", {"Name"}).text(0, "Name"), QStringLiteral("CAF\u0090 A/C"));
    EXPECT_EQ(source.open("Jentry00", {"Name"}).text(0, "Name"), QStringLiteral("CAF\u00C9 A/C"));
    source.open("Cashbk00", {"Name"});
    const QStringList notes = source.codePageNotes();
    ASSERT_EQ(notes.size(), 2) << notes.join('\n').toStdString();
    EXPECT_EQ(notes[0], QStringLiteral("AccMas00: its header marks its code page by the byte 0x7b, which the program "
                                       "does not know; its texts are read as Windows-1252."));
    EXPECT_TRUE(notes[1].contains(QStringLiteral("different code pages: Windows-1252 (AccMas00, Cashbk00); IBM437 "
                                                 "(Jentry00)")))
        << notes[1].toStdString();
}

// Memo fields are read from the memo file beside the table, in the form of
// the program that wrote it; a pointer the file does not hold refuses its
// record, naming the table, the record and the field; and a field of a type
// the reader cannot read refuses it naming the type.
TEST(SourceTableTest, MemoFieldsAreReadFromEitherMemoFileSoundOrDamaged)
{
    struct Form {
        DbaseKind kind;
        MemoForm memo;
        const char* file;
    };
    const QByteArray longText = QByteArray("FIXED DEPOSIT RENEWED FOR ONE YEAR AT NINE PER CENT, ") + QByteArray(60, 'X');
    for (const Form& form : {Form{DbaseKind::FoxPro2, MemoForm::FoxPro, "JENTRY00.FPT"},
                             Form{DbaseKind::VisualFoxPro, MemoForm::FoxPro, "Jentry00.fpt"},
                             Form{DbaseKind::DBase3, MemoForm::DBase3, "JENTRY00.DBT"},
                             Form{DbaseKind::DBase4, MemoForm::DBase4, "jentry00.dbt"}}) {
        SCOPED_TRACE(form.file);
        QTemporaryDir dir;
        QList<int> blocks;
        const QByteArray memo = dbaseMemoBytes(form.memo, {"CAF\xC9 RENT", longText}, &blocks);
        const bool binary = form.kind == DbaseKind::VisualFoxPro;
        const auto pointer = [&](qint64 block) {
            if (!binary)
                return QByteArray::number(block).rightJustified(10, ' ');
            QByteArray b(4, '\0');
            for (int i = 0; i < 4; ++i)
                b[i] = char((block >> (8 * i)) & 0xFF);
            return b;
        };
        const int width = binary ? 4 : 10;
        const QList<DbaseRecord> records{{{pointer(blocks[0]), QByteArray("")}},
                                         {{pointer(blocks[1]), QByteArray("")}},
                                         {{binary ? pointer(0) : QByteArray(""), QByteArray("")}},
                                         {{pointer(9999), QByteArray("")}},
                                         {{QByteArray(""), QByteArray("PICTURE")}}};
        ASSERT_TRUE(writeDbaseTable(dir.filePath("JENTRY00.DBF"),
                                    {{"JNARRATION", 'M', width}, {"JPHOTO", 'G', 10}}, records, form.kind));
        const auto writeMemo = [&](const QByteArray& bytes) {
            QFile f(dir.filePath(form.file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        const auto refusal = [&](const SourceTable& t, int row, const char* field) {
            try {
                t.text(row, field);
            } catch (const ImportRowRefused& e) {
                return e.description();
            }
            return QString();
        };
        writeMemo(memo);
        {
            ImportSource source(dir.path());
            const SourceTable t = source.open("Jentry00", {"JNARRATION", "JPHOTO"});
            EXPECT_EQ(t.text(0, "JNARRATION"), QStringLiteral("CAF\u00C9 RENT"));
            EXPECT_EQ(t.text(1, "JNARRATION"), QString::fromLatin1(longText));
            EXPECT_EQ(t.text(2, "JNARRATION"), QString()) << "no memo";
            const QString past = refusal(t, 3, "JNARRATION");
            EXPECT_TRUE(past.startsWith("Jentry00, record 4: the field JNARRATION of")) << past.toStdString();
            EXPECT_TRUE(past.contains("names block 9999 of its memo file")) << past.toStdString();
            const QString picture = refusal(t, 4, "JPHOTO");
            EXPECT_TRUE(picture.startsWith("Jentry00, record 5: the field JPHOTO of")) << picture.toStdString();
            EXPECT_TRUE(picture.contains("which is of a type the program cannot read: general (G)"))
                << picture.toStdString();
            EXPECT_EQ(t.text(0, "JPHOTO"), QString()) << "a blank field of a type not read";
        }
        // The memo file cut inside its second text.
        writeMemo(memo.left(blocks[1] * (form.memo == MemoForm::FoxPro ? 64 : 512) + 20));
        {
            ImportSource source(dir.path());
            const SourceTable t = source.open("Jentry00", {"JNARRATION"});
            EXPECT_EQ(t.text(0, "JNARRATION"), QStringLiteral("CAF\u00C9 RENT"));
            const QString cut = refusal(t, 1, "JNARRATION");
            EXPECT_TRUE(cut.startsWith("Jentry00, record 2: the field JNARRATION of")) << cut.toStdString();
            EXPECT_TRUE(cut.contains(QStringLiteral("names block %1 of its memo file").arg(blocks[1])))
                << cut.toStdString();
        }
        // No memo file at all: a fault of the file, which the run names,
        // unless the run reads no memo field.
        ASSERT_TRUE(QFile::remove(dir.filePath(form.file)));
        {
            ImportSource source(dir.path());
            try {
                source.open("Jentry00", {"JNARRATION"});
                ADD_FAILURE() << "the table was opened without its memo file";
            } catch (const KoviraError& e) {
                EXPECT_TRUE(e.description().contains(
                    QStringLiteral("in the memo file JENTRY00.%1, which does not lie beside it")
                        .arg(form.memo == MemoForm::FoxPro ? "FPT" : "DBT")))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().endsWith("Nothing was imported.")) << e.description().toStdString();
            }
            EXPECT_EQ(source.open("Jentry00", {"JPHOTO"}).rowCount(), 5);
        }
    }
}

// Every type of number field the imports read (N, F, B, Y, I, and a number
// held as text) is held to one rule: an amount is whole paise and within the
// largest amount, a number of another meaning to its own rule (a rate may
// have more decimals; a count none), a number field to its declared
// decimals; and a text's digits followed by a letter that stands for a digit
// are no number.
TEST(SourceTableTest, EveryTypeOfNumberFieldIsHeldToOneRule)
{
    struct Case {
        const char* table;
        const char* field;
        DbaseField type;
        QVariant stored;
        QVariant read;       // null: refused
        const char* said;    // of a refusal
    };
    const char* paisa = "which has a fraction of a paisa";
    const char* beyond = "which is beyond the largest amount";
    const QList<Case> cases{
        {"LoanTran", "Tamt", {"Tamt", 'N', 12, 2}, 1039.01, 1039.01, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'N', 12, 2}, QByteArray("1039.005"), {}, "more decimals than the 2 its field declares"},
        {"LoanTran", "Tamt", {"Tamt", 'N', 12, 3}, QByteArray("1039.005"), {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'N', 12, 3}, QByteArray("1039.010"), 1039.01, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'F', 12, 3}, QByteArray("1039.005"), {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'B', 8, 2}, 1039.005, {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'B', 8, 2}, 1039.01, 1039.01, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'B', 8, 2}, 0.1 + 0.2, 0.3, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'B', 8, 2}, 1e14, {}, beyond},
        {"LoanTran", "Tamt", {"Tamt", 'Y', 8, 4}, 1039.005, {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'Y', 8, 4}, 0.0001, {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'Y', 8, 4}, 1039.01, 1039.01, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'Y', 8, 4}, 1e14, {}, beyond},
        {"LoanTran", "Tamt", {"Tamt", 'I', 4}, 1039, 1039.0, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'I', 4}, -1039, {}, "which is below 0"},
        {"LoanTran", "Tamt", {"Tamt", 'C', 12}, QByteArray("1039.005"), {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'C', 12}, QByteArray("1,039.005"), {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'C', 12}, QByteArray("1039.005 RS"), {}, paisa},
        {"LoanTran", "Tamt", {"Tamt", 'C', 12}, QByteArray("1039.01"), 1039.01, nullptr},
        {"LoanTran", "Tamt", {"Tamt", 'C', 16}, QByteArray("99999999999999"), {}, beyond},
        {"LoanTran", "Tamt", {"Tamt", 'C', 12}, QByteArray("1O39.00"), {}, "the letter O follows its digits"},
        {"FDMaster", "Roi", {"Roi", 'B', 8, 3}, 8.125, 8.125, nullptr},
        {"FDMaster", "Roi", {"Roi", 'N', 7, 3}, 8.125, 8.125, nullptr},
        {"FDMaster", "Roi", {"Roi", 'Y', 8, 4}, 108.5, {}, "which is no rate"},
        {"FDMaster", "Month", {"Month", 'B', 8}, 2.5, {}, "which is no count"},
        {"FDMaster", "Month", {"Month", 'I', 4}, 60, 60.0, nullptr},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("6 MONTHS"), 6.0, nullptr},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("12 INSTAL"), 12.0, nullptr},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("6O MONTHS"), {}, "the letter O follows its digits"},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("6o"), {}, "the letter o follows its digits"},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("1l"), {}, "the letter l follows its digits"},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("1I MONTHS"), {}, "the letter I follows its digits"},
        {"FDMaster", "Month", {"Month", 'C', 10}, QByteArray("1O5 DAYS"), {}, "the letter O follows its digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3): %4")
                         .arg(QLatin1String(c.table), QLatin1String(c.field), QChar::fromLatin1(c.type.type),
                              c.stored.toString())
                         .toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(writeDbaseTable(dir.filePath(QString::fromLatin1(c.table) + ".DBF"), {c.type}, {{{c.stored}}},
                                    DbaseKind::VisualFoxPro));
        ImportSource source(dir.path());
        const SourceTable t = source.open(QString::fromLatin1(c.table), {QString::fromLatin1(c.field)});
        try {
            const double n = t.number(0, QString::fromLatin1(c.field));
            ASSERT_FALSE(c.read.isNull()) << "taken as " << n;
            EXPECT_NEAR(n, c.read.toDouble(), 1e-9);
        } catch (const ImportRowRefused& e) {
            ASSERT_TRUE(c.read.isNull()) << e.description().toStdString();
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("%1, record 1: the field %2 of \"%3\" holds \"")
                                                       .arg(QLatin1String(c.table), QLatin1String(c.field),
                                                            dir.filePath(QString::fromLatin1(c.table) + ".DBF"))))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.said))) << e.description().toStdString();
        }
    }
}

// Keys of former data compare as the books compare them on either engine:
// blanks at both ends and the case of A to Z aside, nothing else (a U+00A0,
// the legacy font's glyphs of the upper half, Š and š, à and À stay apart).
TEST(SourceTableTest, KeysCompareAsTheBooksCompareThem)
{
    EXPECT_EQ(importKey(QStringLiteral(" BANK A/C")), importKey(QStringLiteral("bank a/c ")));
    for (const auto& [a, b] : {std::pair{u"RENT A/C\u00A0", u"RENT A/C"}, std::pair{u"\u00AA\u00E0", u"\u00AA\u00C0"},
                               std::pair{u"\u0160 A/C", u"\u0161 A/C"}, std::pair{u"\u212A", u"k"}})
        EXPECT_NE(importKey(QString::fromUtf16(a)), importKey(QString::fromUtf16(b)))
            << QString::fromUtf16(a).toStdString();
}

TEST(SourceTableTest, ANumberIsReadFromTheStartOfAText)
{
    struct Case {
        QVariant value;
        double number;
    };
    for (const Case& c : {Case{QByteArray(" 1 500.25xyz"), 1500.25}, Case{QByteArray("-12.5.3"), -12.5},
                          Case{QByteArray("abc"), 0}, Case{QVariant(), 0}, Case{7.0, 7}})
        EXPECT_DOUBLE_EQ(sourceNumber(c.value), c.number) << sourceText(c.value).toStdString();
}

// Digit grouping is dropped; a text that is not a number as a whole says so.
TEST(SourceTableTest, AGroupedNumberIsReadWholeOrNotAtAll)
{
    struct Case {
        QVariant value;
        double number;
        bool isNumber;
    };
    for (const Case& c : {Case{QByteArray("1,250.00"), 1250, true}, Case{QByteArray(" -12.5 "), -12.5, true},
                          Case{QByteArray("12,34,567"), 1234567, true}, Case{QByteArray("12abc"), 0, false},
                          Case{QByteArray("1.2.3"), 0, false}, Case{QVariant(), 0, true}, Case{7.5, 7.5, true}}) {
        const std::optional<double> n = sourceGroupedNumber(c.value);
        EXPECT_EQ(n.has_value(), c.isNumber) << sourceText(c.value).toStdString();
        EXPECT_DOUBLE_EQ(n.value_or(0), c.number) << sourceText(c.value).toStdString();
    }
}

TEST(SourceTableTest, AMissingTableOrFieldIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDbaseTable(dir.filePath("Pim_Mast.dbf"), {{"Num", 'C', 6}}, {}));
    ImportSource source(dir.path());
    for (const auto& [table, said] : {std::pair{"Pim_Tran", "holds no table Pim_Tran"}, std::pair{"Pim_Mast", "no field Op_Dt"}}) {
        try {
            source.open(table, {"Num", "Op_Dt"});
            ADD_FAILURE() << table;
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(said)) << e.description().toStdString();
        }
    }
}

} // namespace

namespace {

// A refusal names the row and its reason once, in one sentence, whether or
// not the reason (a database's own message) ends in a full stop.
TEST(SourceTableTest, ARefusedRowIsToldInOneSentence)
{
    const SourceRow row{QStringLiteral("Jentry00"), 3};
    for (const char* why : {"Amt is empty", "The key is present; nothing was saved."})
        EXPECT_EQ(ImportRowRefused(row, QString::fromLatin1(why)).description(),
                  QStringLiteral("Jentry00, record 3: %1%2 Nothing was imported.")
                      .arg(QString::fromLatin1(why), QString::fromLatin1(why).endsWith('.') ? "" : "."));
}

} // namespace
