// Every printout of the program, printed for a society whose name and
// address run to seventy characters, with the widest amounts its fields
// take: no text wider than its box, nothing where a printer does not reach,
// no text on a rule or against another, the society's name and address
// whole, the name once on each page that its design heads.
//
// A new printout gets a row in kPrintouts: its name and how a clerk's
// command prints it on the fixture's society.

#include "shell/ShellFixture.h"
#include "printing/runtime/ReportPainter.h"
#include "support/PageChecks.h"

#include <QImage>
#include <QPainter>

#include "books/BankLedger.h"
#include "books/DayBook.h"
#include "books/DayBookPrint.h"
#include "books/LedgerView.h"
#include "books/PersonalLedger.h"
#include "books/SingleVoucher.h"
#include "core/AmountInWords.h"
#include "core/Language.h"
#include "books/BankSlip.h"
#include "books/Supplementary.h"
#include "deposits/CollectionSheetPrint.h"
#include "finals/FinalResultsPrint.h"
#include "finals/StatementLists.h"
#include "interest/DividendRegister.h"
#include "interest/DividendWarrant.h"
#include "interest/InterestCertificate.h"
#include "loans/GuarantorScrutiny.h"
#include "registers/MemberLabels.h"
#include "registers/ReportCatalogue.h"
#include "shares/Certificates.h"
#include "stock/Invoice.h"
#include "shell/DefaultSettings.h"
#include "printing/CompWithdrawalVoucher.h"
#include "printing/CounterReceipt.h"
#include "printing/ShortReceipt.h"
#include "printing/VoucherFixture.h"
#include "printing/VoucherPrinters.h"
#include "shares/ShareVoucher.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kSocietyName = QStringLiteral("Shree Sardar Vallabhbhai Patel Nagarik Sahakari Dhiran Mandali Limited");
const QString kAddress = QStringLiteral("Plot 1234, Near Old Bus Stand, Station Road, Vallabh Vidyanagar 388120");
const QString kRegistration = QStringLiteral("Regd. No. SE/VVN/12345 of 1985, Anand District, Gujarat State 388001");
const QDate kDay(2024, 6, 12);
// The widest amounts the society's vouchers carry: up to ninety-nine lakh.
constexpr double kAmount = 9999999.99;
constexpr double kPart = 999999.99;
const QString kName = QStringLiteral("Rameshchandra Bhikhabhai Patel Desai Vora");

class EveryPrintout : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!IsSkipped())
            society();
    }

public:
    // A new society's session, its particulars long, on a desk of that
    // language.
    void society(const QString& language = QStringLiteral("English"))
    {
        // The first start: the desk's files and the society's settings.
        ts = std::make_unique<TestSession>(options());
        QFile::remove(ts->path("Lenguage.ini"));
        prepareSettingsFiles(session().DataFolder);
        session().openSettings();
        session().setFinancialYear(2024);
        prepareSocietySettings(session());
        session().CurrentUser = "Admin";
        session().WorkingDate = kDay;
        // The society's particulars as the settings hold them; the session
        // still holds the name it started with.
        clsINI info = session().settingsFile(QStringLiteral("CompInfo.ini"));
        for (const char* section : {"English", "ENGLISH"}) {
            info.WriteValue(section, "key1", kSocietyName);
            info.WriteValue(section, "key2", kAddress);
            info.WriteValue(section, "key16", kRegistration);
        }
        session().CompName = session().CompNameEng = QStringLiteral("Co-operative Credit Society Ltd.");
        if (language != QLatin1String("English")) {
            ts->setLanguage(language);
            LoadLanguageFonts(session());   // as the main window does
        }
    }

    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }

    void member(const QString& mno, const QString& name = kName, const QVariant& closed = QVariant())
    {
        insertRow(db(), "MMMember", {{"Mno", mno}, {"Name", name}, {"cl_Dt", closed}});
    }

    // The pages of the printout the command showed or printed last.
    ReportDocument printed()
    {
        if (!dialogs().printed.isEmpty())
            return dialogs().printed.last();
        return dialogs().previews.isEmpty() ? ReportDocument() : dialogs().previews.last();
    }
};

struct Printout {
    const char* name;
    // Prints it as the clerk's command does, on rows it posts first.
    std::function<void(EveryPrintout&)> print;
    // Its design prints no society's name: it goes on the society's own
    // stationery (ledger books, certificate paper, labels) or has none (the
    // shop's bill).
    bool nameless = false;
    QString code;   // a report of the catalogue
};

// A saving account and the heads it posts to, with a year of entries of
// the widest amounts: the ledgers, day books and registers print them.
void savingYear(EveryPrintout& t)
{
    insertRow(t.db(), "Acc_Mast", {{"Name", "Cash"}, {"AType", "CASH"}});
    insertRow(t.db(), "Acc_Mast", {{"Name", "State Bank of India, Vallabh Vidyanagar"}, {"AType", "BANK"}});
    insertRow(t.db(), "Acc_Mast", {{"Name", "Saving Deposits of the Members"}, {"AType", "LIABILITY"}});
    t.member("000010");
    insertRow(t.db(), "SaveMast", {{"Sno", "000005"}, {"Name", kName}, {"MemNo", "000010"},
                                   {"Op_Dt", QDate(2020, 4, 1)}});
    for (int i = 0; i < 12; ++i) {
        const QDate d = QDate(2024, 4, 1).addDays(i * 6);
        post(t.db(), {.M_Type = "SAVE", .AcNo = "000005", .TranDate = d, .TranType = "C", .Cr_Amt = kAmount,
                      .Dr_Ac = i % 2 ? "Cash" : "State Bank of India, Vallabh Vidyanagar",
                      .Cr_Ac = "Saving Deposits of the Members", .Rec_No = 100000.0 + i, .Mno = "000010",
                      .Narration = "Deposited by cheque of the State Bank of India, Vallabh Vidyanagar branch"});
        post(t.db(), {.M_Type = "SAVE", .AcNo = "000005", .TranDate = d, .TranType = "D", .Dr_Amt = kPart,
                      .Dr_Ac = "Saving Deposits of the Members", .Cr_Ac = "Cash", .Rec_No = 200000.0 + i,
                      .Mno = "000010", .Narration = "Withdrawn in cash"});
    }
}

void accountLedger(EveryPrintout& t, const char* kind, const char* account)
{
    savingYear(t);
    LedgerRequest r{QString::fromLatin1(kind), QString::fromLatin1(account), QDate(2024, 4, 1), kDay};
    LedgerPrintHeading h;
    h.kind = r.kind;
    h.printType = ledgerPrintType(t.session(), r.kind);
    h.accountLabel = QStringLiteral("A/c No");
    h.account = r.account;
    h.holderName = kName;
    h.from = r.from;
    h.to = r.to;
    t.session().dlg().previewReport(
        ledgerPrintout(t.session(), buildLedger(t.session(), r), h, ledgerTextWidth(t.session())));
}

void bankLedger(EveryPrintout& t)
{
    savingYear(t);
    const QString head = QStringLiteral("State Bank of India, Vallabh Vidyanagar");
    t.session().dlg().previewReport(bankLedgerPrintout(
        t.session(), buildBankLedger(t.session(), head, QDate(2024, 4, 1), kDay), head, QDate(2024, 4, 1), kDay));
}

void dayBook(EveryPrintout& t, const char* layoutType)
{
    savingYear(t);
    DayBookRequest r;
    r.from = r.to = QDate(2024, 4, 7);
    r.cashHead = dayBookCashHead(t.session());
    PrintDayBook(t.session(), buildDayBook(t.session(), r), r.from, QString::fromLatin1(layoutType));
}

// The ledger books of a compulsory saving account or a loan, a page and
// more of lines.
void ledgerBooks(EveryPrintout& t, const char* code)
{
    const bool loan = QLatin1String(code) == QLatin1String("LOAN");
    t.member("000010");
    if (loan)
        insertRow(t.db(), "LoanMast", {{"Lno", "000031"}, {"Mno", "000010"}, {"LoanAmt", kAmount},
                                       {"SecDate", QDate(2020, 4, 1)}});
    else
        insertRow(t.db(), "CsavMast", {{"CsNo", "000031"}, {"MemNo", "000010"}, {"MName", kName},
                                       {"Op_Dt", QDate(2020, 4, 1)}});
    for (int i = 0; i < 40; ++i) {
        const QDate d = QDate(2024, 4, 1).addDays(i * 2);
        post(t.db(), {.M_Type = loan ? "LOAN" : "CSAV", .AcNo = "000031", .TranDate = d, .TranType = "C",
                      .Cr_Amt = kAmount, .Rec_No = 100000.0 + i, .Mno = "000010"});
        post(t.db(), {.M_Type = loan ? "LONI" : "CSVI", .AcNo = "000031", .TranDate = d, .TranType = "I",
                      .Cr_Amt = kPart, .Rec_No = 100000.0 + i, .Mno = "000010"});
    }
    const PersonalLedgerKind* kind = nullptr;
    for (const PersonalLedgerKind& k : personalLedgerKinds())
        if (!k.bookTitle.isEmpty() && k.codes.value(0) == QLatin1String(code))
            kind = &k;
    ASSERT_NE(kind, nullptr);
    const QList<LedgerAccount> accounts = personalLedgerRange(t.db(), *kind, "000001", "999999");
    t.session().dlg().previewReport(ledgerBookDocument(
        t.session(), *kind, ledgerBooks(t.session(), *kind, accounts, QDate(2024, 4, 1), kDay), QDate(2024, 4, 1),
        kDay));
}

void multiLedger(EveryPrintout& t)
{
    savingYear(t);
    const MultiLedgerRequest r{QStringLiteral("SAVE"), QDate(2024, 4, 1), kDay, 2};
    const MultiLedgerKind* kind = multiLedgerKind(r.code);
    ASSERT_NE(kind, nullptr);
    const ReportRows rows = multiLedgerRows(
        t.session(), r, multiLedgerAccounts(t.db(), *kind, "000001", "999999", false, kDay));
    t.session().dlg().previewReport(multiLedgerReport(t.session(), r, rows));
}

// ---------------------------------------------------------------- statements, registers, certificates

void statementLists(EveryPrintout& t, int ST)
{
    savingYear(t);
    const ClosingStock stock = loadClosingStock(t.session());
    QString refusal;
    const std::array<double, 4> amounts = closingStockAmounts(stock, &refusal).value_or(std::array<double, 4>{});
    t.session().dlg().previewReport(renderStatementListsPrint(
        t.session(), buildStatementLists(t.session(), ST, QDate(2024, 4, 1), kDay, stock, amounts)));
}

void bankSlip(EveryPrintout& t)
{
    savingYear(t);
    BankSlip slip;
    slip.slipNo = 123456;
    slip.slipDate = kDay;
    slip.bankName = QStringLiteral("State Bank of India, Vallabh Vidyanagar");
    for (int i = 1; i <= 8; ++i)
        slip.lines << BankSlipLine{i, "Bank of Baroda", "Vallabh Vidyanagar Main", "123456", kAmount, kName,
                                   "Cheque of the member"};
    SaveBankSlip(t.session(), slip);
    if (const auto doc = BankSlipStatement(t.session(), slip.slipNo))
        t.session().dlg().previewReport(*doc);
}

void supplementary(EveryPrintout& t)
{
    savingYear(t);
    const QDate day(2024, 4, 7);
    for (const SupplementaryKind& kind : SupplementaryKinds())
        if (kind.code == QLatin1String("SAVE")) {
            t.session().dlg().previewReport(SupplementaryDocument(
                SupplementaryHeadings(t.session(), day, kind, QStringLiteral("Credit and Debit")),
                SupplementaryListing(t.session(), day, kind, SupplementarySide::Both)));
            return;
        }
}

void invoice(EveryPrintout& t)
{
    Invoice bill;
    bill.refNo = "123456";
    bill.refDate = kDay;
    bill.party = kName;
    bill.total = "9999999.99";
    bill.words = AmountInWords(kAmount, "Rs", "English");
    for (int i = 0; i < 12; ++i)
        bill.lines << InvoiceLine{"Chemical Fertiliser Urea Bag of Fifty Kilograms", 99999.99, 9999, kAmount};
    t.session().dlg().previewReport(buildInvoice(bill));
}

void guarantorScrutiny(EveryPrintout& t)
{
    for (const char* mno : {"000010", "000020", "000030"})
        t.member(mno);
    ScrutinyRequest r;
    r.asOn = kDay;
    r.applyLoan = "9999999.99";
    r.persons = {ScrutinyPerson{"000010", kName, "4"}, ScrutinyPerson{"000020", kName, "4"},
                 ScrutinyPerson{"000030", kName, "4"}};
    t.session().dlg().previewReport(GuarantorScrutinyReport(t.session(), GuarantorScrutinyRecord(t.session(), r)));
}

void interestCertificate(EveryPrintout& t)
{
    t.member("000010");
    insertRow(t.db(), "LoanMast", {{"Lno", "000001"}, {"Mno", "000010"}, {"LoanAmt", kAmount},
                                   {"SecDate", QDate(2020, 5, 1)}});
    post(t.db(), {"LONI", "000001", QDate(2024, 5, 1), "I", kPart, 0, "LOAN"});
    post(t.db(), {"LOAN", "000001", QDate(2024, 5, 1), "C", kAmount, 0, "LOAN"});
    t.session().dlg().previewReport(
        interestCertificateDocument(t.session(), {"000010", kName, QDate(2024, 4, 1), kDay, kDay}));
}

void dividendRows(EveryPrintout& t)
{
    for (const char* mno : {"000010", "000011", "000012"}) {
        t.member(mno);
        insertRow(t.db(), "Dividand", {{"Mno", mno}, {"Div_Year", "2023-2024"}, {"Div_Date", kDay},
                                       {"Div_Rate", 15.0}, {"Div_Amt", kPart}, {"Sh_Amt", kAmount}});
    }
}

void dividendRegister(EveryPrintout& t)
{
    dividendRows(t);
    t.session().dlg().previewReport(dividendRegisterDocument(t.session(), "2023-2024", QString(), QString()));
}

void dividendBankList(EveryPrintout& t)
{
    dividendRows(t);
    t.session().dlg().previewReport(dividendBankListDocument(t.session(), "2023-2024", QString()));
}

void dividendWarrants(EveryPrintout& t)
{
    dividendRows(t);
    t.session().dlg().previewReport(
        dividendWarrantDocument(t.session(), "2023-2024", kDay, warrantRows(t.db(), "2023-2024")));
}

void shareCertificates(EveryPrintout& t)
{
    t.member("000010");
    insertRow(t.db(), "ShareReg", {{"Mno", "000010"}, {"Sh_Date", kDay}, {"Sh_Cert_No", 99999.0},
                                   {"Sh_F_No", 9999901.0}, {"Sh_T_No", 9999999.0}, {"Sh_Qty", 99999.0},
                                   {"Sh_Rate", 100.0}, {"Sh_Amt", kAmount}});
    PrintCertificates(t.session(), CertKind::Share, "99999", "99999", false);
}

void fdCertificates(EveryPrintout& t)
{
    insertRow(t.db(), "FDMember", {{"AcNo", "000061"}, {"Name", kName}, {"Address", kAddress}});
    insertRow(t.db(), "FDMaster", {{"FdrNo", "000071"}, {"AcNo", "000061"}, {"Scheme", "Senior Citizens' Deposit"},
                                   {"Fd_Amt", kAmount}, {"Fd_Date", kDay}, {"PMonth", 120.0}, {"PDay", 30.0},
                                   {"Roi", 12.75}, {"Matu_Date", QDate(2034, 7, 12)}, {"Matu_Amt", 99999999.99}});
    PrintCertificates(t.session(), CertKind::FD, "000071", "000071", false);
}

void collectionSheet(EveryPrintout& t, SheetKind kind)
{
    insertRow(t.db(), "Pipagent", {{"Ano", "0003"}, {"AName", kName}});
    for (int i = 1; i <= 30; ++i)
        insertRow(t.db(), "PipdaMas", {{"Num", QString::number(i).rightJustified(6, '0')}, {"Name", kName},
                                       {"Ano", "0003"}, {"DailyAmt", 99999.0}, {"Op_Dt", QDate(2020, 4, 1)}});
    t.session().dlg().previewReport(CollectionSheetDocument(t.session(), {kind, "0003", kDay, false}));
}

void memberLabels(EveryPrintout& t)
{
    for (const char* mno : {"000010", "000011", "000012"})
        t.member(mno);
    SetAllLabelMarks(t.db(), true);
    t.session().dlg().previewReport(labelDocument(t.session(), LabelRows(t.db())));
}

// ---------------------------------------------------------------- vouchers

void loanClosingReceipt(EveryPrintout& t)
{
    t.member("000010");
    insertRow(t.db(), "LoanMast", {{"Lno", "000001"}, {"Mno", "000010"}, {"LoanAmt", kAmount},
                                   {"SecDate", QDate(2023, 5, 1)}, {"cl_Dt", kDay}});
    post(t.db(), {"LOAN", "000001", kDay, "CI", 0, kPart, "LCLO", "Loan Interest"});
    post(t.db(), {.M_Type = "LOAN", .AcNo = "000001", .TranDate = kDay, .TranType = "CL", .Cr_Amt = kAmount,
                  .RptMod = "LCLO", .Dr_Ac = "Cash Book", .Narration = "Loan closed in cash"});
    PrintLoanClosingReceipt(t.session(), "000001");
}

void savingClosingVoucher(EveryPrintout& t)
{
    insertRow(t.db(), "SaveMast", {{"Sno", "000005"}, {"Name", kName}, {"cl_Dt", kDay}});
    post(t.db(), {"SAVE", "000005", kDay, "CI", kPart, 0, "SCLO", "Interest", "Head", 9});
    post(t.db(), {"SAVE", "000005", kDay, "S", 0, kPart, "SCLO", "Stationery", "Head", 9});
    post(t.db(), {"SAVE", "000005", kDay, "CL", 0, kAmount, "SCLO", "Cash Book", "Head", 9});
    PrintSavingClosingVoucher(t.session(), "000005");
}

void memberClosingVoucher(EveryPrintout& t)
{
    t.member("000010", kName, kDay);
    const auto leg = [&](double sid, const char* kind, const char* acNo, double cr, double dr) {
        post(t.db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kDay, .Cr_Amt = cr, .Dr_Amt = dr, .RptMod = "MCLO",
                      .Dr_Ac = "Share Capital", .Cr_Ac = "Cash", .Rec_No = 7, .Sid = sid, .Mno = "000010",
                      .Chq_No = sid == 11 ? "000123" : ""});
    };
    leg(1, "MEMB", "000010", 0, kPart);
    leg(2, "CSAV", "000031", kPart, 0);
    leg(3, "CSAV", "000031", 0, kAmount);
    leg(4, "NIDH", "000010", 0, kPart);
    leg(5, "SAVE", "000041", 0, kAmount);
    leg(11, "CASH", "", kAmount, 0);
    PrintMemberClosingVoucher(t.session(), "000010");
}

void depositClosingVoucher(EveryPrintout& t, const char* kind)
{
    insertRow(t.db(), "PipdaMas", {{"Num", "000021"}, {"Name", kName}, {"Ano", "0003"}});
    insertRow(t.db(), "PimaMast", {{"Num", "000021"}, {"Name", kName}, {"Ano", "0003"}});
    insertRow(t.db(), "Pipagent", {{"Ano", "0003"}, {"AName", kName}});
    insertRow(t.db(), "LoanMast", {{"Lno", "000051"}, {"FrmType", kind}, {"FrmAcNo", "000021"}, {"cl_Dt", kDay}});
    const auto leg = [&](const char* type, double cr, double dr) {
        post(t.db(), {.M_Type = kind, .AcNo = "000021", .TranDate = kDay, .TranType = type, .Cr_Amt = cr,
                      .Dr_Amt = dr, .RptMod = "PCLO", .Ano = "0003"});
    };
    leg("P", 0, kAmount);
    leg("I", kPart, 0);
    leg("K", 0, kPart);
    leg("S", 0, kPart);
    post(t.db(), {"LOAN", "000051", kDay, "I", 0, kPart, "PCLO"});
    post(t.db(), {"LOAN", "000051", kDay, "C", kAmount, 0, "PCLO"});
    t.session().PolicyIni.WriteValue(kind, "ROI", "12.5");
    t.session().PolicyIni.WriteValue(kind, "commission", "3.5");
    PrintDepositClosingVoucher(t.session(), "000021", kind);
}

void dividendVoucher(EveryPrintout& t)
{
    t.member("000010");
    for (const char* year : {"2020-2021", "2021-2022", "2022-2023", "2023-2024"})
        insertRow(t.db(), "Dividand", {{"Mno", "000010"}, {"Div_Year", year}, {"Div_Amt", kPart}, {"VouNo", 17.0},
                                       {"PDate", kDay}});
    PrintDividendVoucher(t.session(), 17);
}

void fdClosingVoucher(EveryPrintout& t)
{
    insertRow(t.db(), "FDMember", {{"AcNo", "000061"}, {"Name", kName}});
    insertRow(t.db(), "FDMaster", {{"FdrNo", "000071"}, {"AcNo", "000061"}, {"Fd_Amt", kAmount},
                                   {"Fd_Date", QDate(2023, 6, 12)}, {"PMonth", 120.0}, {"PDay", 30.0},
                                   {"Roi", 12.75}, {"Cl_Dt", kDay}});
    insertRow(t.db(), "LoanMast", {{"Lno", "000053"}, {"FrmType", "FIXD"}, {"FrmAcNo", "000071"}, {"cl_Dt", kDay}});
    post(t.db(), {"FIXD", "000071", kDay, "PI", kPart, 0, "FCLO"});
    post(t.db(), {"FIXD", "000071", kDay, "RI", kPart, 0, "FCLO"});
    post(t.db(), {"FIXD", "000071", kDay, "P", 0, kAmount, "FCLO"});
    post(t.db(), {"LOAN", "000053", kDay, "CI", 0, kPart, "FCLO"});
    post(t.db(), {"LOAN", "000053", kDay, "CL", kAmount, 0, "FCLO"});
    PrintFdClosingVoucher(t.session(), "000071", kDay);
}

void newLoanVoucher(EveryPrintout& t)
{
    t.member("000010");
    t.member("000020");
    t.member("000030");
    insertRow(t.db(), "LoanMast",
              {{"Lno", "000081"}, {"Mno", "000010"}, {"LoanType", "Personal Loan Against Gold Ornaments"},
               {"Jamin1", "000020"}, {"Jamin2", "000030"}, {"InstAmt", kPart}, {"InstFrom", QDate(2024, 7, 1)},
               {"LimitMonth", 120.0}, {"Roi", 12.75}, {"SecDate", kDay}});
    t.session().PolicyIni.WriteValue("RCPTEng", "0", "Share");
    t.session().PolicyIni.WriteValue("RCPTEng", "1", "Admission Fee");
    const auto leg = [&](double sid, const char* kind, const char* acNo, double cr, double dr,
                         const char* crAc = "Head", const char* chq = "") {
        post(t.db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kDay, .Cr_Amt = cr, .Dr_Amt = dr,
                      .RptMod = sid == 0 && dr > 0 ? "NEWL" : "RCPT", .Cr_Ac = crAc, .Rec_No = 41, .Sid = sid,
                      .Mno = "000010", .Chq_No = chq, .Rec_SrNo = 5.0});
    };
    leg(0, "LOAN", "000081", 0, kAmount);
    leg(0, "BANK", "", kAmount - 2 * kPart, 0, "State Bank of India, Vallabh Vidyanagar", "123456");
    leg(1, "MEMB", "000010", kPart, 0);
    leg(2, "CASH", "", kPart, 0);
    PrintNewLoanVoucher(t.session(), "000081");
}

void compWithdrawalVoucher(EveryPrintout& t)
{
    PrintWithdrawalVoucher(t.session(), {"000031", kName, kDay, kAmount, "Withdrawn for the daughter's wedding"});
}

void savingReceipt(EveryPrintout& t)
{
    t.session().CustReptIni.WriteValue("Receipt", "TotalField", "10");
    SavingReceiptEntry e;
    e.recNo = "123456";
    e.tranDate = kDay;
    e.acNo = "000005";
    e.name = kName;
    e.narration = "Deposited in cash at the counter";
    e.crAmt = "9999999.99";
    PrintReceipt(t.session(), e);
}

void shortReceipt(EveryPrintout& t)
{
    t.session().CustReptIni.WriteValue("Receipt", "TotalField", "10");
    ShortReceiptEntry e;
    e.recNo = "123456";
    e.tranDate = kDay;
    e.acNo = "000005";
    e.name = kName;
    e.narration = "Deposited in cash at the counter";
    e.crAmt = "9999999.99";
    e.kind = "OMSV";
    PrintShortReceipt(t.session(), e);
}

void singleVoucher(EveryPrintout& t, SingleVoucherStyle style, bool debit)
{
    SingleVoucher v;
    v.number = "123456";
    v.date = kDay;
    v.amountText = "9999999.99";
    v.amount = kAmount;
    v.enclosure = VoucherEnclosureDefault();
    v.head = "Stationery and Printing Expenses of the Head Office";
    v.narration = "Paid for the printing of the pass books and the receipt books of the year";
    v.debit = debit;
    PrintSingleVoucher(t.session(), v, style);
}

void shareRepurchaseVoucher(EveryPrintout& t)
{
    t.member("000010");
    PrintShareRepurchaseVoucher(t.session(), kDay, "000010", kAmount, "Cash");
}

const Printout kPrintouts[] = {
    {"loan closing receipt", loanClosingReceipt},
    {"saving closing voucher", savingClosingVoucher},
    {"member closing voucher", memberClosingVoucher},
    {"daily deposit closing voucher", [](EveryPrintout& t) { depositClosingVoucher(t, "PIPG"); }},
    {"monthly deposit closing voucher", [](EveryPrintout& t) { depositClosingVoucher(t, "PIMA"); }},
    {"dividend paid voucher", dividendVoucher},
    {"fixed deposit closing voucher", fdClosingVoucher},
    {"new loan voucher (both copies)", newLoanVoucher},
    {"compulsory saving withdrawal voucher", compWithdrawalVoucher},
    {"saving receipt", savingReceipt},
    {"short receipt", shortReceipt},
    {"cash book credit voucher", [](EveryPrintout& t) { singleVoucher(t, SingleVoucherStyle::CashBook, false); }},
    {"cash book debit voucher", [](EveryPrintout& t) { singleVoucher(t, SingleVoucherStyle::CashBook, true); }},
    {"voucher print", [](EveryPrintout& t) { singleVoucher(t, SingleVoucherStyle::VoucherScreen, true); }},
    {"share repurchase voucher", shareRepurchaseVoucher},
    {"general ledger", [](EveryPrintout& t) { accountLedger(t, "G", "Saving Deposits of the Members"); }},
    {"saving ledger", [](EveryPrintout& t) { accountLedger(t, "SAVE", "000005"); }},
    {"bank ledger", bankLedger},
    {"day book, cash and transfer", [](EveryPrintout& t) { dayBook(t, "1"); }},
    {"day book, one amount column", [](EveryPrintout& t) { dayBook(t, "2"); }},
    {"compulsory saving ledger books", [](EveryPrintout& t) { ledgerBooks(t, "CSAV"); }},
    {"loan ledger books", [](EveryPrintout& t) { ledgerBooks(t, "LOAN"); }},
    {"multiple ledger print", multiLedger},
    {"trading account", [](EveryPrintout& t) { statementLists(t, 3); }},
    {"trial balance", [](EveryPrintout& t) { statementLists(t, 4); }},
    {"bank slip statement", bankSlip},
    {"supplementary", supplementary},
    {"stock invoice", invoice, true},
    {"guarantor scrutiny sheet", guarantorScrutiny},
    {"interest certificate", interestCertificate},
    {"dividend register", dividendRegister},
    {"dividend list for the bank", dividendBankList},
    {"dividend warrants", dividendWarrants},
    {"share certificates", shareCertificates, true},
    {"fixed deposit certificates", fdCertificates},
    {"daily collection sheet", [](EveryPrintout& t) { collectionSheet(t, SheetKind::Daily); }},
    {"two-week collection sheet", [](EveryPrintout& t) { collectionSheet(t, SheetKind::TwoWeek); }},
    {"member labels", memberLabels, true},
};

} // namespace

// The printouts of the list, then every column report of the report
// dialog's catalogue, each for the whole year.
QList<Printout> everyPrintout()
{
    QList<Printout> all(std::begin(kPrintouts), std::end(kPrintouts));
    for (const ReportCodeDef& def : reportCatalogue()) {
        if (!def.build)
            continue;
        const QString code = def.code;
        all.append({nullptr, [code](EveryPrintout& t) {
                        savingYear(t);
                        ReportChoice c;
                        c.code = code;
                        c.from = QDate(2024, 4, 1);
                        c.to = kDay;
                        c.listIndex = 0;
                        c.listText = reportListEntries(t.session(), code).value(0);
                        // The dividend voucher of the dialog is the paid voucher above.
                        if (prepareReport(t.session(), c).kind == ReportRun::Kind::DividendVoucher) {
                            t.society();
                            dividendVoucher(t);
                        } else
                            runReport(t.session(), c);
                    }});
        all.last().code = code;
    }
    return all;
}

namespace {

// KOVIRA_PRINTOUT_PICTURES names a folder that takes a picture of each
// printout's first page and the whole of it as PDF, for a person to look at.
void savePictures(const ReportDocument& doc, const std::string& name)
{
    const QString folder = qEnvironmentVariable("KOVIRA_PRINTOUT_PICTURES");
    if (folder.isEmpty() || doc.pageCount() == 0)
        return;
    const QString file = QStringLiteral("%1/%2").arg(folder, QString::fromStdString(name).replace('/', '-'));
    constexpr double dpi = 96;
    QImage picture(int(doc.paperWidth / 1440.0 * dpi), int(doc.paperHeight / 1440.0 * dpi), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paintReportPage(painter, doc.pages.first(), dpi);
    painter.end();
    picture.save(file + QStringLiteral(".png"));
    writeReportPdf(doc, file + QStringLiteral(".pdf"));
}

} // namespace

TEST_P(EveryPrintout, FitsItsBoxesAndThePrintableArea)
{
    for (const Printout& p : everyPrintout()) {
        const std::string name = p.name ? p.name : "report " + p.code.toStdString();
        SCOPED_TRACE(name);
        // Each printout on a society of its own rows.
        society();
        p.print(*this);
        for (const ErrorReport& e : dialogs().errors)
            ADD_FAILURE() << name << ": " << e.description.toStdString();
        const ReportDocument doc = printed();
        if (doc.pageCount() == 0) {
            QStringList said;
            for (const MessageRequest& m : dialogs().messages)
                said << m.text;
            ADD_FAILURE() << name << " printed nothing: " << said.join(" / ").toStdString();
            continue;
        }
        savePictures(doc, name);
        // On an English desk every word reads English, and no text prints
        // over another.
        const QStringList faults = pageFaults(doc, {kSocietyName, kAddress}) + legacyFontTexts(doc)
                                   + overprintedTexts(doc) + textsOnRules(doc)
                                   + (p.nameless ? QStringList() : headingFaults(doc, kSocietyName));
        if (!faults.isEmpty())
            ADD_FAILURE() << name << ":\n    " << faults.join("\n    ").toStdString();
        bool named = false;
        for (const ReportPage& page : doc.pages)
            for (const ReportItem& item : page.items)
                named = named || item.text.contains(kSocietyName);
        EXPECT_TRUE(named || p.nameless) << name << " does not carry the society's name as the settings hold it";
    }
}

namespace {

// What a printout shows under each control's name: its texts that hold
// words or figures.
QHash<QString, QStringList> shownTexts(const ReportDocument& doc)
{
    QHash<QString, QStringList> shown;
    for (const ReportPage& page : doc.pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ItemKind::Text && !item.text.trimmed().isEmpty())
                shown[item.name.toLower()] << item.text;
    return shown;
}

} // namespace

// Every printout on a Gujarati desk of a new society, where the society
// has written no Gujarati caption and no Gujarati name yet: no heading,
// total, label or name is blank where the English desk prints one (the
// English one stands in), and no English words are drawn in the Gujarati
// display font, whose letters would read as other letters.
TEST_P(EveryPrintout, OnAGujaratiDeskPrintsEveryCaptionTheEnglishDeskPrints)
{
    for (const Printout& p : everyPrintout()) {
        const std::string name = p.name ? p.name : "report " + p.code.toStdString();
        SCOPED_TRACE(name);
        society();
        p.print(*this);
        const QHash<QString, QStringList> english = shownTexts(printed());
        society(QStringLiteral("Gujarati"));
        ASSERT_TRUE(session().isGujarati());
        const QString display = GujaratiDisplayFont(session(), 0).family();
        p.print(*this);
        for (const ErrorReport& e : dialogs().errors)
            ADD_FAILURE() << name << ": " << e.description.toStdString();
        const ReportDocument doc = printed();
        savePictures(doc, name + " on a Gujarati desk");
        const QHash<QString, QStringList> gujarati = shownTexts(doc);
        QStringList faults;
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            if (!gujarati.contains(it.key()))
                faults << QStringLiteral("%1 is blank (English: \"%2\")").arg(it.key(), it.value().first());
        // The English words that stand in on this desk: the English
        // captions of the language file and the society's particulars.
        QSet<QString> standIns{kSocietyName, kAddress, kRegistration};
        for (const QString& key : session().LenguageIni.GetAllKeys(QStringLiteral("English")))
            if (const QString text = session().LenguageIni.GetValue(QStringLiteral("English"), key).trimmed();
                text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
                standIns.insert(text);
        for (const ReportPage& page : doc.pages)
            for (const ReportItem& item : page.items)
                if (item.kind == ItemKind::Text && standIns.contains(item.text.trimmed())
                    && (item.font.name.compare(display, Qt::CaseInsensitive) == 0
                        || item.font.name.compare(QLatin1String("Own"), Qt::CaseInsensitive) == 0))
                    faults << QStringLiteral("%1 prints \"%2\" in the Gujarati display font").arg(item.name, item.text);
        faults.removeDuplicates();
        if (!faults.isEmpty())
            ADD_FAILURE() << name << ":\n    " << faults.join("\n    ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryPrintout, ::testing::ValuesIn(testEngines()), engineName);
