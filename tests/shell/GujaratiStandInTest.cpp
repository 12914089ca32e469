// A Gujarati desk of a new society: its language file holds Gujarati
// captions only where they were written, and CompInfo.ini's Gujarati section
// no name. A missing caption shows the English one, drawn in an English font
// (in the Gujarati display font its letters would read as other letters);
// a caption written in Gujarati keeps the display font.

#include "shell/DefaultSettings.h"
#include "shell/ShellFixture.h"

#include "books/DayBook.h"
#include "books/DayBookPrint.h"
#include "books/LedgerView.h"
#include "books/frmDaybook.h"
#include "books/frmTType.h"
#include "core/Language.h"
#include "finals/FinalResultsPrint.h"
#include "finals/FinalStatements.h"
#include "fixed_deposits/frmFdMaster.h"
#include "loans/frmNewLoanReceipt.h"
#include "printing/VoucherFixture.h"
#include "savings/frmSavingMaster.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <memory>

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kEnglishName = QStringLiteral("Co-operative Credit Society Ltd.");

class GujaratiStandIns : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped())
            return;
        prepareSettingsFiles(session().DataFolder);
        session().openSettings();
        // The society's name as a new society's first start leaves it:
        // in English only.
        clsINI info = session().settingsFile(QStringLiteral("CompInfo.ini"));
        info.WriteValue(QStringLiteral("English"), QStringLiteral("key1"), kEnglishName);
        info.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("key1"), QString());
        session().CompName.clear();
        session().CompNameEng = kEnglishName;
        ts->setLanguage(QStringLiteral("Gujarati"));
        ASSERT_TRUE(session().isGujarati());
        LoadLanguageFonts(session());   // as the main window does
        display = GujaratiDisplayFont(session(), 0).family();
    }

    // The headings of a grid's columns, and whether each is drawn in the
    // display font (the heading's own font, else the header's).
    struct Heading {
        QString text;
        QString family;
    };
    QList<Heading> headings(const QTableWidget* grid, int columns)
    {
        QList<Heading> out;
        for (int c = 0; c < columns; ++c) {
            const QVariant own = grid->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
            out.append({grid->model()->headerData(c, Qt::Horizontal).toString(),
                        own.canConvert<QFont>() ? own.value<QFont>().family()
                                                : grid->horizontalHeader()->font().family()});
        }
        return out;
    }

    void expectEnglish(const QList<Heading>& shown, const QStringList& english, const char* screen)
    {
        ASSERT_EQ(shown.size(), english.size()) << screen;
        for (int c = 0; c < english.size(); ++c) {
            EXPECT_EQ(shown[c].text.toStdString(), english[c].toStdString()) << screen << " column " << c;
            EXPECT_NE(shown[c].family.toStdString(), display.toStdString()) << screen << " column " << c;
        }
    }

    // The text of the control's item in the document and its font's face.
    std::pair<QString, QString> printed(const ReportDocument& doc, const char* control)
    {
        const QList<ReportItem> items = doc.all(QString::fromLatin1(control));
        if (items.isEmpty())
            return {QStringLiteral("<not printed>"), QString()};
        return {items.first().text, items.first().font.name};
    }

    ReportDocument dayBookPrint()
    {
        DayBookRequest r;
        r.from = r.to = session().workingDay();
        r.cashHead = dayBookCashHead(session());
        return dayBookDocument(session(), buildDayBook(session(), r), r.from, QStringLiteral("1"));
    }

    ReportDocument tarijPrint()
    {
        StatementGrid grid;
        grid.setColumnCount(3);
        grid.setRowCount(4);
        grid.setText(1, 0, QStringLiteral("Cash"));
        grid.setText(1, 1, QStringLiteral("150.00"));
        grid.setText(2, 1, QStringLiteral("150.00"));
        grid.setText(2, 2, QStringLiteral("0.00"));
        return renderTarijPrint(session(), grid, QDate(2024, 4, 1), QDate(2024, 4, 30));
    }

    ReportDocument memberLedgerPrint()
    {
        insertRow(db(), "MMMember", {{"Mno", "000010"}, {"Name", "Ramesh Patel"}});
        const LedgerRequest r{QStringLiteral("MEMB"), QStringLiteral("000010"), QDate(2024, 4, 1), QDate(2024, 4, 30)};
        LedgerPrintHeading h;
        h.kind = r.kind;
        h.printType = QStringLiteral("1");
        h.accountLabel = QStringLiteral("Member No");
        h.account = r.account;
        h.holderName = QStringLiteral("Ramesh Patel");
        h.from = r.from;
        h.to = r.to;
        return ledgerPrintout(session(), buildLedger(session(), r), h, ledgerTextWidth(session()));
    }

    QString display;
};

TEST_P(GujaratiStandIns, GridHeadingsShowTheEnglishCaptionsInAnEnglishFont)
{
    {
        frmTType dayBook(session());
        dayBook.show();
        QApplication::processEvents();
        const auto* grid = dayBook.findChild<QTableWidget*>(QStringLiteral("MSFDayBook"));
        ASSERT_NE(grid, nullptr);
        expectEnglish(headings(grid, 10),
                      {"Receipts", "Receipt No", "Cash", "Transfer", "Total Receipts", "Payments", "Voucher No",
                       "Cash", "Transfer", "Total Payments"},
                      "Day Book");
    }
    {
        frmDaybook ledger(session(), nullptr, QStringLiteral("MEMB"));
        ledger.show();
        QApplication::processEvents();
        const auto* grid = ledger.findChild<QTableWidget*>(QStringLiteral("VSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
        expectEnglish(headings(grid, 5), {"Date", "Description", "CR Amount", "DR Amount", "Balance"},
                      "Member Ledger");
    }
    {
        frmNewLoanReceipt receipt(session());
        receipt.show();
        QApplication::processEvents();
        const QTableWidget* lines = nullptr;
        for (const QTableWidget* g : receipt.findChildren<QTableWidget*>())
            if (g->rowCount() > 0 && g->item(0, 0))
                lines = g;
        ASSERT_NE(lines, nullptr);
        for (const auto& [column, english] : {std::pair{0, "Description"}, std::pair{1, "Amount"}}) {
            EXPECT_EQ(lines->item(0, column)->text().toStdString(), english);
            EXPECT_NE(lines->item(0, column)->font().family().toStdString(), display.toStdString()) << english;
        }
    }
}

// The receipt grid's rows are taller in the display font than its height
// holds with the lines of the first-start defaults: as the screen opens on
// the Cheque Amount line, its headings are still in sight above the lines.
TEST_P(GujaratiStandIns, TheReceiptGridOpensWithItsHeadingsAndTheChequeLineInSight)
{
    prepareSocietySettings(session());   // the first start's receipt lines
    frmNewLoanReceipt receipt(session());
    receipt.show();
    QApplication::processEvents();
    const auto* grid = receipt.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(grid, nullptr);
    const QRect viewport = grid->viewport()->rect();
    const int chequeRow = grid->currentRow();
    ASSERT_GE(chequeRow, 0);
    EXPECT_EQ(grid->item(chequeRow, 0)->text().toStdString(), "Cheque Amount");
    // More lines than the grid shows at once: the grid scrolls.
    int rows = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows += grid->isRowHidden(r) ? 0 : grid->rowHeight(r);
    ASSERT_GT(rows, viewport.height());
    EXPECT_TRUE(viewport.contains(grid->visualRect(grid->model()->index(chequeRow, 1))));
    for (const auto& [column, english] : {std::pair{0, "Description"}, std::pair{1, "Amount"}}) {
        const QHeaderView* header = grid->horizontalHeader();
        const bool inHeader = header->isVisible()
                              && grid->model()->headerData(column, Qt::Horizontal).toString() == english;
        const bool inFirstRow = !grid->isRowHidden(0) && grid->item(0, column)->text() == english
                                && viewport.contains(grid->visualRect(grid->model()->index(0, column)));
        EXPECT_TRUE(inHeader || inFirstRow) << english << " is out of sight";
    }
}

// A list of the program's own choices holds English words on every desk:
// the display font would draw them as other letters.
TEST_P(GujaratiStandIns, ListsOfTheProgramsOwnChoicesAreInAnEnglishFont)
{
    const auto expectEnglishLists = [&](QWidget& screen, const QStringList& lists) {
        screen.show();
        QApplication::processEvents();
        for (const QString& name : lists) {
            const auto* list = screen.findChild<QComboBox*>(name);
            ASSERT_NE(list, nullptr) << name.toStdString();
            ASSERT_GT(list->count(), 0) << name.toStdString();
            EXPECT_NE(list->font().family().toStdString(), display.toStdString())
                << screen.objectName().toStdString() << " " << name.toStdString() << " \""
                << list->itemText(0).toStdString() << "\"";
        }
    };
    // The desk's fonts as a first start writes them: the display font for
    // every tag.
    for (const char* tag : {"1", "2", "3"}) {
        session().LenguageIni.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("FontName") + QLatin1String(tag),
                                         display);
        session().LenguageIni.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("FontSize") + QLatin1String(tag),
                                         QStringLiteral("14"));
    }
    LoadLanguageFonts(session());
    frmFdMaster fd(session());
    expectEnglishLists(fd, {"cboScheme", "cboAType", "cboOperated", "cboTransferTo"});
    frmSavingMaster saving(session());
    expectEnglishLists(saving, {"cboAType", "cboOperated"});
}

TEST_P(GujaratiStandIns, AGridHeadingWrittenInGujaratiKeepsTheDisplayFont)
{
    session().LenguageIni.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("lblDate"), QStringLiteral("TaRIk"));
    frmDaybook ledger(session(), nullptr, QStringLiteral("MEMB"));
    ledger.show();
    QApplication::processEvents();
    const auto* grid = ledger.findChild<QTableWidget*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_NE(grid, nullptr);
    const QList<Heading> shown = headings(grid, 2);
    EXPECT_EQ(shown[0].text.toStdString(), "TaRIk");
    // No font of its own: it takes the grid's heading font, as every
    // caption of the desk's language does.
    EXPECT_FALSE(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
    EXPECT_EQ(shown[1].text.toStdString(), "Description");
    EXPECT_NE(shown[1].family.toStdString(), display.toStdString());
}

// The three printouts with their labels in the display font (as a society
// printing in Gujarati sets them): every heading, total and balance label
// and the society's name is printed, in an ordinary face where it is the
// English stand-in, and a caption written in Gujarati stays in the display
// font.
TEST_P(GujaratiStandIns, PrintoutsCarryTheEnglishCaptionsAndSocietyNameInAnOrdinaryFont)
{
    for (const char* section : {"DayBook", "Tarij", "PLedger"})
        for (const char* key : {"FontName", "FontName1", "FontName2"})
            session().ReptIni.WriteValue(QString::fromLatin1(section), QString::fromLatin1(key), display);
    session().LenguageIni.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("lblTotal"), QStringLiteral("KUL"));

    struct Case {
        const char* control;
        QString text;
        bool english;
    };
    const auto check = [&](const char* printout, const ReportDocument& doc, const QList<Case>& cases) {
        ASSERT_GT(doc.pageCount(), 0) << printout;
        for (const Case& c : cases) {
            const auto [text, face] = printed(doc, c.control);
            EXPECT_EQ(text.toStdString(), c.text.toStdString()) << printout << " " << c.control;
            if (c.english)
                EXPECT_EQ(face.toStdString(), "Arial") << printout << " " << c.control;
            else
                EXPECT_EQ(face.toStdString(), display.toStdString()) << printout << " " << c.control;
        }
    };
    check("day book", dayBookPrint(),
          {{"lblHead1", kEnglishName, true},
           {"lblJDetail", "Receipts", true},
           {"lblJRec_No", "Receipt No", true},
           {"lblJCash", "Cash", true},
           {"lblJTran", "Transfer", true},
           {"lblJTotl", "Total Receipts", true},
           {"lblUDetail", "Payments", true},
           {"lblURec_No", "Voucher No", true},
           {"lblUTotl", "Total Payments", true}});
    check("Tarij", tarijPrint(),
          {{"lblHead1", kEnglishName, true},
           {"lblHead2", "Tarij      01/04/2024 - 30/04/2024", true},
           {"lblDrAc", "Description", true},
           {"lblDrAmt", "CR Amount", true},
           {"lblCrAmt", "DR Amount", true},
           {"Label1", "KUL", false}});
    const ReportDocument ledger = memberLedgerPrint();
    check("member ledger", ledger,
          {{"lblHead1", kEnglishName, true},
           {"lblDate", "Date", true},
           {"lblDetail", "Description", true},
           {"lblDrAmt", "DR Amount", true},
           {"lblCrAmt", "CR Amount", true},
           {"lblBalance", "Balance", true},
           {"lblTotal", "KUL", false},
           {"lblDetail1", "Closing Balance", true}});
    // The opening balance line of the ledger: its English words in an
    // ordinary face, while the particulars' box keeps the display font for
    // the other lines.
    QStringList faces;
    for (const ReportItem& item : ledger.all(QStringLiteral("txtDetail")))
        faces << item.text + QStringLiteral(": ") + item.font.name;
    EXPECT_TRUE(faces.contains(QStringLiteral("Opening Balance: Arial"))) << faces.join(" | ").toStdString();
    EXPECT_TRUE(faces.contains(QStringLiteral(": ") + display)) << faces.join(" | ").toStdString();
}

// The society's name written in Gujarati heads the printouts in the display
// font.
TEST_P(GujaratiStandIns, ASocietyNameWrittenInGujaratiHeadsThePrintout)
{
    session().ReptIni.WriteValue(QStringLiteral("Tarij"), QStringLiteral("FontName"), display);
    clsINI info = session().settingsFile(QStringLiteral("CompInfo.ini"));
    info.WriteValue(QStringLiteral("Gujarati"), QStringLiteral("key1"), QStringLiteral("SHrI DHIraN MMDLI"));
    const auto [text, face] = printed(tarijPrint(), "lblHead1");
    EXPECT_EQ(text.toStdString(), "SHrI DHIraN MMDLI");
    EXPECT_EQ(face.toStdString(), display.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Engines, GujaratiStandIns, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
