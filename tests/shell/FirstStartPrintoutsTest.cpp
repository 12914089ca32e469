// A new society prints from the layouts its first start writes: every column
// report section of the report-layout file, and every form printed on
// stationery (the receipts of a range, the certificates, the overdue notices),
// before anyone has set a layout up.

#include "shell/DefaultSettings.h"
#include "shell/ShellFixture.h"

#include "books/PresentBalance.h"
#include "loans/DueRegister.h"
#include "printing/PrePrintedForm.h"
#include "printing/ReportLayout.h"
#include "printing/RunIniReport.h"
#include "registers/layouts/FieldCatalogue.h"
#include "support/SocietyRows.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class FirstStartPrintouts : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped())
            return;
        prepareSettingsFiles(session().DataFolder);
        session().openSettings();
    }
};

TEST_P(FirstStartPrintouts, EveryReportSectionOfTheDefaultsPrints)
{
    const clsINI layouts(session().settingsPath(QStringLiteral("Rept_INIEng.ini")));
    int printed = 0;
    for (const QString& section : layouts.GetAllSections()) {
        if (layouts.GetValue(section, QStringLiteral("Fields")).isEmpty())
            continue;
        SCOPED_TRACE(section.toStdString());
        ReportLayout layout;
        try {
            layout = ReadReportLayout(session().ReptIni, section);
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // One row holding each column the section prints.
        ReportRows rows;
        for (const QString& field : layout.fieldNames)
            rows.addField(field, FieldType::Number);
        rows.addRow();
        for (int c = 0; c < rows.fieldCount(); ++c)
            rows.setValue(0, c, 1.0);
        IniReportRequest request;
        request.section = section;
        request.rows = &rows;
        request.criteria.From = request.criteria.To = session().workingDay();
        try {
            EXPECT_GT(BuildIniReport(session(), request).pageCount(), 0);
            ++printed;
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GE(printed, 60);
}

TEST_P(FirstStartPrintouts, EveryFormOfTheDefaultsPrints)
{
    for (const char* name :
         {"Receipt", "ShareCertificate", "FDCertificate", "CSCertificate", "Member", "Jamin 1", "Jamin 2"}) {
        const QString section = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        // The values the form's printout holds, as the designer offers them.
        ReportRows records = BuildFieldCatalogue(session().CustReptIni, section);
        records.addRow();
        for (int c = 0; c < records.fieldCount(); ++c)
            records.setValue(0, c, records.field(c).name + QStringLiteral("-value"));
        try {
            const ReportDocument form = BuildPrePrintedForm(session(), records, section);
            ASSERT_EQ(form.pageCount(), 1);
            int shown = 0;
            for (int k = 1; k <= kPrePrintedFields; ++k)
                shown += form.texts(QStringLiteral("Text%1").arg(k)).value(0).endsWith("-value");
            EXPECT_GE(shown, 5);
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_P(FirstStartPrintouts, TheDueRegistersStatusAndALoansNoticesPrint)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Loan Head', 'ASSETS')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Personal', 'Loan Head')");
    for (const auto& [mno, name] : {std::pair{"000001", "Asha Patel"}, {"000002", "Bharat Shah"},
                                    {"000003", "Chetan Desai"}})
        db().exec("INSERT INTO MMMember (Mno, Name, RAddress, Op_Dt) VALUES (?, ?, 'Station Road', ?)",
                  {mno, name, QDate(2020, 4, 1)});
    LoanRow l;
    l.lno = "000010";
    l.mno = "000001";
    l.secDate = QDate(2023, 1, 10);
    l.loanAmt = 12000;
    l.instAmt = 1000;
    l.limitMonth = 12;
    l.loanType = "Personal";
    l.jamin1 = "000002";
    l.jamin2 = "000003";
    addLoan(db(), l);

    printDuePeriodBalanceStatus(session(), session().workingDay(), session().workingDay());
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_GT(dialogs().previews[0].pageCount(), 0);

    for (const char* kind : {"Member", "Jamin 1", "Jamin 2"}) {
        SCOPED_TRACE(kind);
        dialogs().clear();
        PrintPrePrintedForm(session(), LoanNoticeRecord(session(), "000010", "3", session().workingDay()),
                            QString::fromLatin1(kind));
        ASSERT_EQ(dialogs().previews.size(), 1);
        QStringList texts;
        for (int k = 1; k <= kPrePrintedFields; ++k)
            texts << dialogs().previews[0].texts(QStringLiteral("Text%1").arg(k));
        const char* addressee = QByteArray(kind) == "Member" ? "Asha Patel"
                                : QByteArray(kind) == "Jamin 1" ? "Bharat Shah"
                                                                 : "Chetan Desai";
        EXPECT_TRUE(texts.contains(QString::fromLatin1(addressee))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("000010"));
    }
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstStartPrintouts, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
