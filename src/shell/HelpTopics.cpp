#include "shell/HelpTopics.h"

#include <QHash>

namespace kovira {

namespace {

const char* const kMasterTopics[] = {"Daily Deposit", "Monthly Deposit", "Member Master", "Loans",
                                     "Compulsory Saving", "Saving", "Fix Deposit", "Special Saving",
                                     "Dividend Saving", "Balance Sheet Head", "Balance Sheet Alias",
                                     "Agent Master", "Common Masters"};

const char* const kTransactionTopics[] = {"Daily Deposit", "Monthly Deposit", "Member Master", "Loans",
                                          "Compulsory Saving", "Saving", "Fix Deposit", "Special Saving",
                                          "Dividend Saving", "Dividend Payment", "Cash Book", "Bank Book",
                                          "Journal Entry", "Balance Transfer", "Receipt Transaction"};

struct ReportGroup {
    const char* text;
    QList<const char*> topics;
};

const QList<ReportGroup>& reportGroups()
{
    static const QList<ReportGroup> groups = {
        {"Daily Deposit",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date",
          "Deposit/ Withdrawal Statement", "A/c wise O/s as on Date", "A/c Closing Statement",
          "Daily Agent wise Deposit", "Monthly Date wise Agent Deposit", "Daily A/c wise Deposit",
          "Monthly Payment Status", "Blank Statement", "Yearly A/c wise Deposit", "Agent Ledger"}},
        {"Monthly Deposit",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date", "Day wise In / Out",
          "A/c wise O/s as on Date", "A/c Closing Statement", "Monthly Commission Report",
          "Monthly Agent wise Deposit", "Deposit/ Withdrawal Statement", "Monthly Payment",
          "Monthly A/c wise Deposit", "Yearly A/c wise Deposit"}},
        {"Member Master",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date", "Day wise In / Out",
          "A/c wise O/s as on Date", "A/c Closing Statement", "Share Report", "Member's All Detail Report",
          "Member[Share] Index", "Differance Report", "Label Printing", "Jamin Tapasani Report", "Member Tarij",
          "Member List", "Niddhi O/s as on Date", "Niddhi Personal Ledger", "Niddhi Day wise In/Out"}},
        {"Loans",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date", "Day wise In / Out",
          "A/c wise O/s as on Date", "A/c Closing Statement", "Trasaction wise Report",
          "Day wise Trasaction Report", "Installment due as on Date", "Loan Form No 3 && 4",
          "Installment not Received", "Loan Index", "NPA Register", "Possible Ledger",
          "Installment Receive Status", "Loan on Daily/ FD Status", "Inst.Transferable from Daily"}},
        {"Compulsory Saving",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date",
          "A/c wise O/s as on Date"}},
        {"Saving",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date", "Day wise In / Out",
          "A/c wise O/s as on Date", "A/c Closing Statement", "Trasaction wise Report"}},
        {"Special Saving",
         {"Personal Ledger/Statement", "A/C Opened Between Date", "A/C Closed Between Date", "Day Wise In/Out",
          "A/C Wise O/S as on Date", "A/C Closing Satement", "Transaction Wise Report",
          "Day Wise Transaction Report", "Installment Due Register"}},
        {"Dividend Saving",
         {"Personal Ledger/Statement", "A/C Wise O/s as on Date", "Transaction Wise Report",
          "Day Wise Transaction Report"}},
        {"Fix Deposit",
         {"Personal Ledger/Statement", "A/c Opened Between Date", "A/c Closed Between Date", "A/c wise FDs",
          "A/c wise O/s as on Date", "Day wise In / Out", "A/c Closing Statement", "Monthly Payment Status",
          "Common Supplimentry"}},
        {"Dividend Payment",
         {"Total Dividend Declare", "Dividend not Paid", "Dividend Paid", "Dividend Paid Voucher",
          "Dividend Warrant"}},
        {"General Accounting",
         {"General Ledger", "Day Book", "Final Results", "Multiple Ledger Print", "Trading A/C", "Balance Flow"}},
        {"Share Register", {}},
        {"Jamin In Detail", {}},
    };
    return groups;
}

// Master topics: the clips of the options New, Modify, Close and Remove.
const QHash<QString, std::array<const char*, 4>>& masterClips()
{
    static const QHash<QString, std::array<const char*, 4>> clips = {
        {"Daily Deposit", {"M Daily Add.avi", "M Daily Modi..avi", "M Daily Close.avi", "M Daily Remove.avi"}},
        {"Monthly Deposit",
         {"M Monthly Add.avi", "M Monthly Modi..avi", "M Monthly Close.avi", "M Monthly Remove.avi"}},
        {"Member Master", {"M Memb Add.avi", "M Memb Modi..avi", "M Memb Close.avi", "M Memb Remove.avi"}},
        {"Loans", {"M Loan Add.avi", "M Loan Modi..avi", "M Loan Close.avi", "M Loan Remove.avi"}},
        {"Compulsory Saving", {"M Comp. Add.avi", "M Comp. Modi..avi", nullptr, "M Comp.Remove.avi"}},
        {"Saving", {"M Saving Add.avi", "M Saving Modi..avi", "M Saving Close.avi", "M Saving Remove.avi"}},
        {"Fix Deposit", {nullptr, "M F.D.Modi..avi", "M F.D. Close.avi", nullptr}},
        {"Special Saving",
         {"M Spe.Saving Add.avi", "M Spe.Saving Modi..avi", "M Spe.Saving Close.avi", "M Spe.Saving Remove.avi"}},
        {"Agent Master", {"M Agent Add..avi", "M Agent Modi..avi", nullptr, nullptr}},
    };
    return clips;
}

// Transaction topics: the clips of the first two options.
const QHash<QString, std::array<const char*, 2>>& transactionClips()
{
    static const QHash<QString, std::array<const char*, 2>> clips = {
        {"Daily Deposit", {"T Daily Add.avi", "T Daily Add1.avi"}},
        {"Monthly Deposit", {"T Monthly Add.avi", nullptr}},
        {"Member Master", {"T Memb. Add.avi", nullptr}},
        {"Loans", {"T Loan Add.avi", nullptr}},
        {"Compulsory Saving", {"T Comp. Add.avi", nullptr}},
        {"Saving", {"T Saving Add.avi", nullptr}},
        {"Special Saving", {"T Spe.Saving Add.avi", nullptr}},
        {"Dividend Payment", {"T Divi.Pay.Add.avi", nullptr}},
        {"Cash Book", {"T Cash book Add.avi", nullptr}},
        {"Bank Book", {"T Bank book Add.avi", nullptr}},
        {"Journal Entry", {"T Journl Entry Add.avi", nullptr}},
        {"Balance Transfer", {"T Bal.Tran.Add.avi", nullptr}},
        {"Receipt Transaction", {"T Receipt Add.avi", nullptr}},
    };
    return clips;
}

// Report topics, by key: one clip each, whatever option is selected.
const QHash<QString, QString>& reportClips()
{
    static const QHash<QString, QString> clips = [] {
        const struct {
            const char* group;
            const char* topic;
            const char* clip;
        } rows[] = {
            {"Daily Deposit", "Personal Ledger/Statement", "V Daily P.Ledger State..avi"},
            {"Daily Deposit", "A/c Opened Between Date", "V Daily Ac.open Bet.Date.avi"},
            {"Daily Deposit", "A/c Closed Between Date", "V Daily Ac.Close Bet.Date.avi"},
            {"Daily Deposit", "Deposit/ Withdrawal Statement", "V Daily Depo.With.Statement.avi"},
            {"Daily Deposit", "A/c wise O/s as on Date", "V Daily OS Report.avi"},
            {"Daily Deposit", "A/c Closing Statement", "V Daily Ac.Close Statement.avi"},
            {"Daily Deposit", "Daily Agent wise Deposit", "V Daily Agent wise Depo..avi"},
            {"Daily Deposit", "Monthly Date wise Agent Deposit", "V Daily Month.Date wise Depo..avi"},
            {"Daily Deposit", "Blank Statement", "V Daily Blank Stat..avi"},
            {"Daily Deposit", "Agent Ledger", "V Daily Agent Ledger.avi"},
            {"Monthly Deposit", "Personal Ledger/Statement", "V Monthly P.Ledger State.avi"},
            {"Monthly Deposit", "A/c Opened Between Date", "V Monthly Ac.Open Bet.Date.avi"},
            {"Monthly Deposit", "A/c Closed Between Date", "V Monthly Ac.Closr Bet.Date.avi"},
            {"Monthly Deposit", "Day wise In / Out", "V Monthly In-Out Report.avi"},
            {"Monthly Deposit", "A/c wise O/s as on Date", "V Monthly OS Report.avi"},
            {"Monthly Deposit", "A/c Closing Statement", "V Monthly Close Statement.avi"},
            {"Monthly Deposit", "Deposit/ Withdrawal Statement", "V Monthly Depo.With.State..avi"},
            {"Member Master", "Personal Ledger/Statement", "V Memb.P.Ledger State..avi"},
            {"Member Master", "A/c Opened Between Date", "V Memb.Ac.Open Bet.Date.avi"},
            {"Member Master", "A/c Closed Between Date", "V Memb.Ac.Close Bet.Date.avi"},
            {"Member Master", "Day wise In / Out", "V Memb. In-Out Report.avi"},
            {"Member Master", "A/c wise O/s as on Date", "V Memb.OS Report.avi"},
            {"Member Master", "A/c Closing Statement", "V Memb.Close Statement.avi"},
            {"Member Master", "Share Report", "V Memb.Share Report.avi"},
            {"Member Master", "Member[Share] Index", "V Memb.Share Index.avi"},
            {"Member Master", "Differance Report", "V Memb.Share Diff.Report.avi"},
            {"Member Master", "Label Printing", "V Memb.Lable Print.avi"},
            {"Member Master", "Jamin Tapasani Report", "V Memb.Jamin Tapasni Repo..avi"},
            {"Member Master", "Member Tarij", "V Member Tarij.avi"},
            {"Member Master", "Member List", "V Memb. Mem.List.avi"},
            {"Member Master", "Niddhi O/s as on Date", "V Memb.Nidhi OS Report.avi"},
            {"Loans", "Personal Ledger/Statement", "V Loan P.Ledger State.avi"},
            {"Loans", "A/c Opened Between Date", "V Loan Ac.Open Bet.Date.avi"},
            {"Loans", "A/c Closed Between Date", "V Loan Ac.Close Bet.Date.avi"},
            {"Loans", "A/c wise O/s as on Date", "V Loan OS Report.avi"},
            {"Loans", "A/c Closing Statement", "V Loan Close Statement.avi"},
            {"Loans", "Trasaction wise Report", "V Loan Tran.Wise Report.avi"},
            {"Loans", "Day wise Trasaction Report", "V Loan DayWise Tran.Report.avi"},
            {"Loans", "Loan Index", "V Loan Loan Index.avi"},
            {"Compulsory Saving", "Personal Ledger/Statement", "V.Comp. P.Ledger Stat..avi"},
            {"Saving", "Personal Ledger/Statement", "V Saving P.Ledger State.avi"},
            {"Saving", "A/c Opened Between Date", "V Saving Ac.Open Bet.Date.avi"},
            {"Saving", "A/c Closed Between Date", "V Saving Ac.Close Bet.Date.avi"},
            {"Saving", "Day wise In / Out", "V Saving In-Out Report.avi"},
            {"Saving", "A/c wise O/s as on Date", "V Saving OS Report.avi"},
            {"Saving", "Trasaction wise Report", "V Saving Tran.Wise Report.avi"},
            {"Special Saving", "Personal Ledger/Statement", "V Spe.Saving P.Ledger State.avi"},
            {"Special Saving", "Day Wise In/Out", "V Spe.Saving In-Out Report.avi"},
            {"Special Saving", "A/C Wise O/S as on Date", "V Spe.Saving OS Report.avi"},
            {"Dividend Saving", "Personal Ledger/Statement", "V Divi.Saving P.Ledger Stat..avi"},
            {"Fix Deposit", "Personal Ledger/Statement", "V FD P.Ledger State.avi"},
            {"Fix Deposit", "A/c Opened Between Date", "V FD Ac.Open Bet.Date.avi"},
            {"Fix Deposit", "A/c Closed Between Date", "V FD Ac.Close Bet.Date.avi"},
            {"Fix Deposit", "A/c wise FDs", "V FD Ac.Wise FDs.avi"},
            {"Fix Deposit", "Day wise In / Out", "V FD In-Out Report.avi"},
            {"Fix Deposit", "A/c Closing Statement", "V FD Ac.close Statement.avi"},
            {"Dividend Payment", "Total Dividend Declare", "V Share Divi.Tot.Divi.Diclar.avi"},
            {"Dividend Payment", "Dividend not Paid", "V Share Dvi.Not Paid.avi"},
            {"Dividend Payment", "Dividend Paid", "V Share Divi.Paid.avi"},
            {"Dividend Payment", "Dividend Paid Voucher", "V Share Divi.paid Voucher.avi"},
            {"General Accounting", "General Ledger", "V General Acc.Gene.Ledger.avi"},
            {"General Accounting", "Day Book", "V G.Acc. DayBook.avi"},
            {"General Accounting", "Final Results", "V General Acc.Final Result.avi"},
            {"General Accounting", "Multiple Ledger Print", "V General Acc.Multi.Ledger Print.avi"},
            {"General Accounting", "Balance Flow", "V General.Acc.Bal.Flow.avi"},
        };
        QHash<QString, QString> h;
        for (const auto& r : rows)
            h.insert(QStringLiteral("ViewReport") + QString::fromLatin1(r.group) + QString::fromLatin1(r.topic),
                     QString::fromLatin1(r.clip));
        return h;
    }();
    return clips;
}

QList<HelpTopicNode> buildTree()
{
    QList<HelpTopicNode> t;
    const auto add = [&t](const QString& parent, const QString& text, const QString& key = QString()) {
        t.append({key.isEmpty() ? parent + text : key, parent, text});
    };
    t.append({QStringLiteral("Start"), QString(), QStringLiteral("Start")});
    const QString master = QStringLiteral("Master");
    const QString transaction = QStringLiteral("Transaction");
    const QString reports = QStringLiteral("ViewReport");
    add(QStringLiteral("Start"), master, master);
    for (const char* topic : kMasterTopics)
        add(master, QString::fromLatin1(topic));
    add(QStringLiteral("Start"), transaction, transaction);
    for (const char* topic : kTransactionTopics)
        add(transaction, QString::fromLatin1(topic));
    add(QStringLiteral("Start"), QStringLiteral("View-Reports"), reports);
    for (const ReportGroup& g : reportGroups()) {
        const QString group = QString::fromLatin1(g.text);
        add(reports, group);
        for (const char* topic : g.topics)
            add(reports + group, QString::fromLatin1(topic));
    }
    return t;
}

} // namespace

const QList<HelpTopicNode>& helpTopicTree()
{
    static const QList<HelpTopicNode> tree = buildTree();
    return tree;
}

QString helpClip(const QString& topicKey, int option)
{
    const QString master = QStringLiteral("Master");
    const QString transaction = QStringLiteral("Transaction");
    if (topicKey.startsWith(master) && topicKey.size() > master.size()) {
        const auto it = masterClips().constFind(topicKey.mid(master.size()));
        if (it == masterClips().constEnd() || option < 1 || option > 4 || !(*it)[option - 1])
            return QString();
        return QString::fromLatin1((*it)[option - 1]);
    }
    if (topicKey.startsWith(transaction) && topicKey.size() > transaction.size()) {
        const auto it = transactionClips().constFind(topicKey.mid(transaction.size()));
        if (it == transactionClips().constEnd() || option < 1 || option > 2 || !(*it)[option - 1])
            return QString();
        return QString::fromLatin1((*it)[option - 1]);
    }
    return reportClips().value(topicKey);
}

std::optional<std::array<bool, 4>> helpOptionVisibility(const QString& topicKey)
{
    if (topicKey == QLatin1String("MasterDaily Deposit"))
        return std::array<bool, 4>{true, true, true, true};
    if (topicKey == QLatin1String("TransactionDaily Deposit"))
        return std::array<bool, 4>{true, true, true, false};
    if (topicKey == QLatin1String("TransactionMonthly Deposit"))
        return std::array<bool, 4>{true, false, false, false};
    if (topicKey == QLatin1String("ViewReportDaily DepositPersonal Ledger/Statement"))
        return std::array<bool, 4>{false, false, false, false};
    return std::nullopt;
}

std::array<QString, 4> helpOptionCaptions(const QString& clickedKey)
{
    if (clickedKey == QLatin1String("TransactionDaily Deposit"))
        return {QStringLiteral("A/c Wise"), QStringLiteral("Agent Wise"), QStringLiteral("A/C Wise With..."),
                QStringLiteral("Remove")};
    return {QStringLiteral("New"), QStringLiteral("Modify"), QStringLiteral("Close"), QStringLiteral("Remove")};
}

} // namespace kovira
