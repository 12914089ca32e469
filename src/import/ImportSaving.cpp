#include "import/ImportSaving.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSet>

namespace kovira {

namespace {

// The fields of every former transaction table, beside the account number.
const QString kDate = QStringLiteral("TDate");
const QString kType = QStringLiteral("Type");
const QString kAmount = QStringLiteral("Tamt");
const QString kContra = QStringLiteral("OtherAc");
const QString kNarration = QStringLiteral("TDetail");
// The opening date of every former account table.
const QString kOpened = QStringLiteral("Op_Dt");

const QString kLineBreak = QStringLiteral("\r\n");

QDate dateOf(const SourceTable& table, int row, const QString& field, const SavingFilter& filter)
{
    const QDate d = table.date(row, field);
    if (d.isValid() && filter.noDateUpTo.isValid() && d <= filter.noDateUpTo)
        return QDate();
    return d;
}

// An amount of the former data, rounded to paise, read by the pass's rule:
// a balance, an instalment or a transaction's amount, none of which an
// account holds below 0.
double amountOf(ImportPlan& plan, const SavingPass& pass, const SourceTable& table, int row, const QString& field)
{
    if (!pass.groupedNumbers)
        return roundPaise(table.number(row, field));
    const std::optional<double> amount = sourceGroupedNumber(table.value(row, field));
    if (!amount)
        throw ImportRowRefused(table.at(row), QStringLiteral("%1 \"%2\" is not a number").arg(field, table.text(row, field)));
    return table.signChecked(row, field, roundPaise(*amount));
}

QStringList accountFields(const SavingPass& pass)
{
    QStringList fields{pass.number};
    const auto addField = [&](const QString& f) {
        if (!fields.contains(f, Qt::CaseInsensitive))
            fields << f;
    };
    if (pass.filter.needsOpening || pass.filter.openedFrom.isValid())
        addField(kOpened);
    for (const SavingKind& k : pass.kinds)
        for (const SavingColumn& c : k.master.columns)
            for (const QString& f : c.fields)
                addField(f);
    return fields;
}

// The kind of an account of the pass by its padded number: its index in
// the pass's kinds.
int kindOf(const SavingPass& pass, const QString& number)
{
    return pass.kinds.size() < 2 || UpperKeyLetters(number.left(1)) == QLatin1String("S") ? 0 : 1;
}

// Why a former account row is not an account; empty when it is one.
QString leftOut(const SavingPass& pass, const SourceTable& accounts, int r)
{
    const SavingFilter& f = pass.filter;
    if (f.openedFrom.isValid()) {
        const QDate opened = dateOf(accounts, r, kOpened, f);
        if (!opened.isValid() || opened < f.openedFrom)
            return QStringLiteral("opened before %1 or without an opening date")
                .arg(f.openedFrom.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (f.needsNumber && accounts.isNull(r, pass.number))
        return QStringLiteral("no account number");
    if (f.skipsMarker && accounts.text(r, pass.number) == importmarker::record)
        return QStringLiteral("marker row");
    if (f.needsOpening && !dateOf(accounts, r, kOpened, f).isValid())
        return QStringLiteral("no opening date");
    return QString();
}

// A converter's caption: the record's account number, and a transaction's
// date after it.
void showInCaption(ImportPlan& plan, const SavingPass& pass, const SourceTable& table, int r, bool transaction)
{
    if (!pass.caption.shown)
        return;
    QString key = table.text(r, pass.number);
    if (pass.caption.padded)
        key = padAccountNoQuietly(key, 6, plan.session().isEnglish()).text;
    if (transaction && pass.caption.dateAfter) {
        const QDate d = table.date(r, kDate);
        key += *pass.caption.dateAfter
               + (d.isValid() ? QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()) : QString());
    }
    plan.inHand(key);
}

void planAccounts(ImportPlan& plan, const SavingPass& pass, const SourceTable& accounts)
{
    // The masters are made in the order of the kinds, so that the report
    // lists them so, also when a kind gets no account.
    QList<QStringList> columns;
    for (const SavingKind& k : pass.kinds) {
        columns.append(QStringList());
        for (const SavingColumn& c : k.master.columns)
            columns.last() << c.column;
        plan.target(k.master.table, k.master.key, columns.last());
    }
    // The former fields that one kind's master keeps and another's has no
    // column for (a special saving account keeps one holder and no
    // nominee): a value in them is named in the report, not carried.
    QList<QStringList> notKept;
    for (const SavingKind& k : pass.kinds) {
        QStringList kept, other;
        for (const SavingColumn& c : k.master.columns)
            kept << c.fields;
        for (const SavingKind& o : pass.kinds)
            for (const SavingColumn& c : o.master.columns)
                for (const QString& f : c.fields)
                    if (!kept.contains(f, Qt::CaseInsensitive) && !other.contains(f, Qt::CaseInsensitive))
                        other << f;
        notKept << other;
    }
    for (int r = 0; r < accounts.rowCount(); ++r) {
        showInCaption(plan, pass, accounts, r, false);
        const QString why = leftOut(pass, accounts, r);
        if (!why.isEmpty()) {
            plan.skipped(accounts, why);
            continue;
        }
        const QString number = plan.padded(accounts, r, pass.number);
        const int k = kindOf(pass, number);
        const SavingKind& kind = pass.kinds[k];
        QVariantList values;
        values.reserve(kind.master.columns.size());
        for (const SavingColumn& c : kind.master.columns) {
            switch (c.from) {
            case SavingColumn::From::Padded:
                values << (c.fields.first().compare(pass.number, Qt::CaseInsensitive) == 0
                               ? number
                               : plan.padded(accounts, r, c.fields.first()));
                break;
            case SavingColumn::From::Text:
                values << accounts.text(r, c.fields.first());
                break;
            case SavingColumn::From::Lines: {
                QStringList lines;
                for (const QString& f : c.fields)
                    lines << accounts.text(r, f);
                values << lines.join(kLineBreak);
                break;
            }
            case SavingColumn::From::Date: {
                const QDate d = dateOf(accounts, r, c.fields.first(), pass.filter);
                values << dateParam(d.isValid() ? d : c.value.toDate());
                break;
            }
            case SavingColumn::From::Number: {
                const double amount = amountOf(plan, pass, accounts, r, c.fields.first());
                values << amount;
                plan.amountRead(kind.master.table + QLatin1Char('.') + c.column, amount);
                break;
            }
            case SavingColumn::From::Constant:
                values << c.value;
                break;
            }
        }
        plan.add(plan.target(kind.master.table, kind.master.key, columns[k]), values, accounts.at(r));
        plan.taken(accounts);
        QStringList dropped;
        for (const QString& f : std::as_const(notKept[k]))
            if (!accounts.text(r, f).trimmed().isEmpty())
                dropped << QStringLiteral("%1 \"%2\"").arg(f, accounts.text(r, f).trimmed());
        if (!dropped.isEmpty())
            plan.note(QStringLiteral("%1: %2 keeps no %3 of the account %4; not carried.")
                          .arg(accounts.at(r).where(), kind.master.table, dropped.join(QStringLiteral(", ")), number));
    }
}

void planTransactions(ImportPlan& plan, const SavingPass& pass, const SourceTable& tran)
{
    const QSet<QString> credits(pass.creditCodes.cbegin(), pass.creditCodes.cend());
    // Each kind's head, read from the settings the first time a row of the
    // kind needs it; the heads' movements and the amount, summed for the
    // frame's check once the table is planned.
    QList<QString> heads(pass.kinds.size());
    QHash<QString, double> moved;
    double amounts = 0;
    for (int r = 0; r < tran.rowCount(); ++r) {
        showInCaption(plan, pass, tran, r, true);
        // The books stand without one transaction: a value of it that
        // cannot be read leaves it out alone.
        TranRow row;
        const bool planned = plan.planRecord(tran, r, [&] {
            row = TranRow();
            row.AcNo = plan.padded(tran, r, pass.number);
            const int k = kindOf(pass, row.AcNo);
            const SavingKind& kind = pass.kinds[k];
            if (heads[k].isEmpty())
                heads[k] = kind.head.isEmpty() ? plan.head(kind.headSection, kind.headKey) : kind.head;
            row.Rec_No = 0;
            row.Sid = 0;
            row.M_Type = row.RptMod = kind.code;
            row.TranDate = dateOf(tran, r, kDate, pass.filter);
            row.TranType = tran.text(r, kType);
            const double amount = amountOf(plan, pass, tran, r, kAmount);
            const bool credit = !tran.isNull(r, kType) && credits.contains(row.TranType);
            row.Cr_Amt = credit ? amount : 0;
            row.Dr_Amt = credit ? 0 : amount;
            row.Cr_Ac = heads[k];
            row.Dr_Ac = tran.text(r, kContra);
            row.Narration = tran.text(r, kNarration);
            if (row.Dr_Ac.isEmpty())
                plan.note(QStringLiteral("%1: no contra head (%2 is empty).").arg(tran.at(r).where(), kContra));
            plan.addLedgerRow(row, tran.at(r), kDate);
            plan.taken(tran);
        });
        if (!planned)
            continue;
        amounts += row.Cr_Amt + row.Dr_Amt;
        moved[row.Cr_Ac] += row.Cr_Amt - row.Dr_Amt;
        moved[row.Dr_Ac] += row.Dr_Amt - row.Cr_Amt;
    }
    plan.amountRead(QStringLiteral("TranMast"), amounts);
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        plan.headMoved(it.key(), it.value());
}

// Columns of the masters, as the imports map them.
SavingColumn padded(const char* column, const char* field)
{
    return {QString::fromLatin1(column), SavingColumn::From::Padded, {QString::fromLatin1(field)}, {}};
}
SavingColumn text(const char* column, const char* field)
{
    return {QString::fromLatin1(column), SavingColumn::From::Text, {QString::fromLatin1(field)}, {}};
}
SavingColumn lines(const char* column, const QStringList& fields)
{
    return {QString::fromLatin1(column), SavingColumn::From::Lines, fields, {}};
}
SavingColumn date(const char* column, const char* field, const QDate& none = QDate())
{
    return {QString::fromLatin1(column), SavingColumn::From::Date, {QString::fromLatin1(field)}, none};
}
SavingColumn number(const char* column, const char* field)
{
    return {QString::fromLatin1(column), SavingColumn::From::Number, {QString::fromLatin1(field)}, {}};
}
SavingColumn constant(const char* column, const QVariant& value)
{
    return {QString::fromLatin1(column), SavingColumn::From::Constant, {}, value};
}

// The opening date of a compulsory saving account that has none.
const QDate kNoOpening(1950, 1, 1);

const QStringList kThreeLines{QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("Add3")};

// An ordinary saving account of the previous version: three holders, three
// address lines, the nominee; "Individual", operated by "Self".
SavingMaster previousSaveMast()
{
    return {QStringLiteral("SaveMast"),
            QStringLiteral("Sno"),
            {padded("Sno", "Sno"), text("Name", "Name1"), text("Name1", "Name2"), text("Name2", "Name3"),
             lines("Address", kThreeLines), text("Phone1", "Phone1"), text("Phone2", "Phone2"), date("Op_Dt", "Op_Dt"),
             date("cl_Dt", "cl_Dt"), text("Nominee", "Nominee"), number("Op_Baldue", "Op_Baldue"),
             constant("AType", QStringLiteral("Individual")), constant("Operated", QStringLiteral("Self"))}};
}

// A compulsory saving account: its number and holder's member number, the
// opening date (1 January 1950 when it has none), the closing date and the
// opening balance from the former Op_Depo; the previous version writes an
// empty holder's name as well.
SavingMaster csavMast(bool withEmptyName)
{
    SavingMaster m{QStringLiteral("CsavMast"), QStringLiteral("CsNo"), {padded("CsNo", "CsNo"), padded("MemNo", "mno")}};
    if (withEmptyName)
        m.columns << constant("MName", QStringLiteral(""));
    m.columns << date("Op_Dt", "Op_Dt", kNoOpening) << date("cl_Dt", "cl_Dt") << number("Op_Baldue", "Op_Depo");
    return m;
}

// A special saving account: one holder, the address, the dates and the
// opening balance; `withMember` adds the holder's member number.
SavingMaster omSaveMast(bool withMember, const QStringList& addressLines)
{
    SavingMaster m{QStringLiteral("OMSaveMast"), QStringLiteral("Sno"), {padded("Sno", "Sno")}};
    if (withMember)
        m.columns << padded("MemNo", "mno");
    m.columns << text("Name", "Name1") << lines("Address", addressLines) << text("Phone1", "Phone1")
              << text("Phone2", "Phone2") << date("Op_Dt", "Op_Dt") << date("cl_Dt", "cl_Dt")
              << number("Op_Baldue", "Op_Baldue");
    return m;
}

SavingKind fixedHead(const QString& code, const SavingMaster& master, const QString& head)
{
    return {code, master, head, {}, {}};
}

SavingKind settingHead(const QString& code, const SavingMaster& master, const QString& section, const QString& key)
{
    return {code, master, {}, section, key};
}

} // namespace

// ---------------------------------------------------------------------------
// The run

ImportReport runSavingImport(Session& session, const QString& folder, const SavingImport& import)
{
    return runImport(session, import.kind, folder, [&import](ImportPlan& plan, ImportSource& source) {
        // Every table of every pass is read before anything is planned: a
        // folder that lacks one imports nothing.
        QList<QPair<SourceTable, SourceTable>> tables;
        for (const SavingPass& pass : import.passes) {
            const SourceTable accounts = source.open(pass.accounts, accountFields(pass));
            const SourceTable tran =
                source.open(pass.transactions, {pass.number, kDate, kType, kAmount, kContra, kNarration});
            tables.append({accounts, tran});
        }
        for (int p = 0; p < import.passes.size(); ++p) {
            const SavingPass& pass = import.passes[p];
            // An account whose record was skipped as damaged takes its
            // transactions with it.
            const SourceTable skipped = source.skippedOf(tables[p].first);
            for (int r = 0; r < skipped.rowCount(); ++r) {
                RecordFaults faults;
                const QString no = faults.read(QString(), [&] { return plan.padded(skipped, r, pass.number); });
                if (faults.any() || no.trimmed().isEmpty())
                    continue;
                const SavingMaster& master = pass.kinds[kindOf(pass, no)].master;
                plan.ownerLeftOut(master.table, no, skipped.at(r));
            }
            planAccounts(plan, pass, tables[p].first);
            planTransactions(plan, pass, tables[p].second);
        }
    });
}

// ---------------------------------------------------------------------------
// The previous version of this system

const SavingImport& savingImport()
{
    static const SavingImport import = [] {
        SavingPass pass;
        pass.accounts = QStringLiteral("SaveMast");
        pass.transactions = QStringLiteral("SaveTran");
        pass.number = QStringLiteral("Sno");
        pass.filter.needsOpening = true;
        pass.creditCodes = {QStringLiteral("SD"), QStringLiteral("SI"), QStringLiteral("CI"), QStringLiteral("FI")};
        // The kinds share the former tables: an account whose number begins
        // with "S" is an ordinary one (SaveMast), any other a special one,
        // kept where its "OMSV" rows are read against (OMSaveMast, one
        // holder).
        pass.kinds = {settingHead(AccountKind::SAVE, previousSaveMast(), QStringLiteral("SAVE"), QStringLiteral("SavePosting")),
                      settingHead(AccountKind::OMSV, omSaveMast(false, kThreeLines), QStringLiteral("OMSV"),
                                  QStringLiteral("SavePosting"))};
        return SavingImport{{QStringLiteral("SAVE"), QStringLiteral("saving"),
                             QStringLiteral("process over for SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

const SavingImport& compulsorySavingImport()
{
    static const SavingImport import = [] {
        SavingPass pass;
        pass.accounts = QStringLiteral("CsavMast");
        pass.transactions = QStringLiteral("CsavTran");
        pass.number = QStringLiteral("CsNo");
        pass.creditCodes = {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F")};
        pass.kinds = {settingHead(AccountKind::CSAV, csavMast(true), QStringLiteral("GENERAL"),
                                  QStringLiteral("CompulsorySaving"))};
        return SavingImport{{QStringLiteral("CSAV"), QStringLiteral("compulsory saving"),
                             QStringLiteral("process over for COMP.SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

ImportReport ImportSaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, savingImport());
}

ImportReport ImportCompulsorySaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, compulsorySavingImport());
}

// ---------------------------------------------------------------------------
// Another program's tables

const SavingImport& otherSavingImport()
{
    static const SavingImport import = [] {
        // Ordinary saving accounts (Ext1Mast, Ext1Tran), then special ones
        // (Ext2Mast, Ext2Tran); the kind is the table's, the heads are fixed.
        SavingPass ordinary;
        ordinary.accounts = QStringLiteral("Ext1Mast");
        ordinary.transactions = QStringLiteral("Ext1Tran");
        ordinary.number = QStringLiteral("Sno");
        ordinary.filter.needsNumber = true;
        ordinary.filter.skipsMarker = true;
        ordinary.creditCodes = {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F")};
        SavingMaster saveMast = previousSaveMast();
        saveMast.columns.insert(1, padded("MemNo", "mno"));
        ordinary.kinds = {fixedHead(AccountKind::SAVE, saveMast, QStringLiteral("SAVING A/C"))};
        SavingPass special = ordinary;
        special.accounts = QStringLiteral("Ext2Mast");
        special.transactions = QStringLiteral("Ext2Tran");
        special.kinds = {fixedHead(AccountKind::OMSV, omSaveMast(true, kThreeLines), QStringLiteral("SPECIAL SAVING A/C"))};
        return SavingImport{{QStringLiteral("OTHER SAVE"), QStringLiteral("other software's saving"),
                             QStringLiteral("process over for SAVING Transfer")},
                            {ordinary, special}};
    }();
    return import;
}

const SavingImport& otherCompulsorySavingImport()
{
    static const SavingImport import = [] {
        SavingPass pass;
        pass.accounts = QStringLiteral("CsavMast");
        pass.transactions = QStringLiteral("CsavTran");
        pass.number = QStringLiteral("CsNo");
        pass.filter.openedFrom = QDate(2010, 4, 1);
        pass.filter.skipsMarker = true;
        pass.creditCodes = {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("M")};
        pass.kinds = {fixedHead(AccountKind::CSAV, csavMast(false), QStringLiteral("COMPULSORY SAVING A/C"))};
        return SavingImport{{QStringLiteral("OTHER CSAV"), QStringLiteral("other software's compulsory saving"),
                             QStringLiteral("process over for COMP.SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

ImportReport ImportOtherSaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, otherSavingImport());
}

ImportReport ImportOtherCompulsorySaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, otherCompulsorySavingImport());
}

// ---------------------------------------------------------------------------
// The third set

const SavingImport& thirdSavingImport()
{
    static const SavingImport import = [] {
        // As the previous version's, but "D", "I" and "F" are the credits.
        SavingPass pass = savingImport().passes.first();
        pass.creditCodes = {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F")};
        return SavingImport{{QStringLiteral("THIRD SAVE"), QStringLiteral("saving (third set)"),
                             QStringLiteral("process over for SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

const SavingImport& thirdCompulsorySavingImport()
{
    static const SavingImport import = [] {
        SavingPass pass = compulsorySavingImport().passes.first();
        pass.filter.skipsMarker = true;
        pass.kinds.first().master = csavMast(false);
        return SavingImport{{QStringLiteral("THIRD CSAV"), QStringLiteral("compulsory saving (third set)"),
                             QStringLiteral("process over for COMP.SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

ImportReport TransferSaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, thirdSavingImport());
}

ImportReport TransferCompulsorySaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, thirdCompulsorySavingImport());
}

// ---------------------------------------------------------------------------
// The Sarvel society's converters

namespace {

// A Sarvel pass: the marker row is no account; amounts have digit grouping.
SavingPass sarvelPass(const char* accounts, const char* transactions, const char* number, const QStringList& credits)
{
    SavingPass pass;
    pass.accounts = QString::fromLatin1(accounts);
    pass.transactions = QString::fromLatin1(transactions);
    pass.number = QString::fromLatin1(number);
    pass.filter.skipsMarker = true;
    pass.groupedNumbers = true;
    pass.creditCodes = credits;
    return pass;
}

const QStringList kDepositCodes{QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F")};
const QStringList kDepositCodesWithM{QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("M")};
const QStringList kTwoLines{QStringLiteral("Add1"), QStringLiteral("Add2")};

} // namespace

const SavingImport& sarvelSavingImport()
{
    static const SavingImport import = [] {
        // Ordinary saving: two holders and two address lines.
        SavingPass ordinary = sarvelPass("SaveMast", "SaveTran", "Sno", kDepositCodes);
        ordinary.filter.needsNumber = true;
        ordinary.caption = {.shown = true, .dateAfter = QStringLiteral("-")};
        const SavingMaster saveMast{
            QStringLiteral("SaveMast"),
            QStringLiteral("Sno"),
            {padded("Sno", "Sno"), padded("MemNo", "mno"), text("Name", "Name1"), text("Name1", "Name2"),
             lines("Address", kTwoLines), text("Phone1", "Phone1"), text("Phone2", "Phone2"), date("Op_Dt", "Op_Dt"),
             date("cl_Dt", "cl_Dt"), number("Op_Baldue", "Op_Baldue"), constant("AType", QStringLiteral("Individual")),
             constant("Operated", QStringLiteral("Self"))}};
        ordinary.kinds = {fixedHead(AccountKind::SAVE, saveMast, QStringLiteral("SAVING BANK A/C"))};
        // Special saving, kept by the former system in Ext1Mast and Ext1Tran.
        SavingPass special = sarvelPass("Ext1Mast", "Ext1Tran", "Sno", kDepositCodes);
        special.filter.needsNumber = true;
        special.kinds = {fixedHead(AccountKind::OMSV, omSaveMast(true, kTwoLines), QStringLiteral("SPL. S.B. A/C."))};
        // Its former system skips each record it cannot take: a damaged one
        // is skipped and listed.
        return SavingImport{{QStringLiteral("SARVEL SAVE"), QStringLiteral("Sarvel saving"),
                             QStringLiteral("process over for SAVING Transfer"), false, true},
                            {ordinary, special}};
    }();
    return import;
}

const SavingImport& sarvelCompulsorySavingImport()
{
    static const SavingImport import = [] {
        SavingPass pass = sarvelPass("CsavMast", "CsavTran", "CsNo", kDepositCodesWithM);
        pass.caption = {.shown = true, .padded = true};
        pass.kinds = {fixedHead(AccountKind::CSAV, csavMast(false), QStringLiteral("COMPULSORY SAVING A/C."))};
        return SavingImport{{QStringLiteral("SARVEL CSAV"), QStringLiteral("Sarvel compulsory saving"),
                             QStringLiteral("process over for COMP.SAVING Transfer")},
                            {pass}};
    }();
    return import;
}

const SavingImport& sarvelNamedSchemeImport()
{
    static const SavingImport import = [] {
        // The TAMORIN scheme's accounts are dividend saving accounts; their
        // one instalment amount stands in all three instalments.
        SavingPass pass = sarvelPass("CFD_Mast", "CFD_Tran", "CsNo", kDepositCodesWithM);
        pass.filter.noDateUpTo = QDate(1930, 1, 1);
        pass.caption = {.shown = true, .padded = true, .dateAfter = QString()};
        const SavingMaster dsaveMast{QStringLiteral("DSaveMast"),
                                     QStringLiteral("Sno"),
                                     {padded("Sno", "CsNo"), padded("MemNo", "mno"), date("Op_Dt", "Op_Dt", kNoOpening),
                                      date("cl_Dt", "cl_Dt"), number("Op_Baldue", "Op_Depo"),
                                      number("Inst1", "Ins_amt1"), number("Inst2", "Ins_amt1"),
                                      number("Inst3", "Ins_amt1")}};
        pass.kinds = {fixedHead(AccountKind::DSAV, dsaveMast, QStringLiteral("TAMORIN A/C"))};
        return SavingImport{{QStringLiteral("SARVEL TAM"), QStringLiteral("Sarvel TAMORIN"),
                             QStringLiteral("process over for TAMORIN Transfer")},
                            {pass}};
    }();
    return import;
}

ImportReport ConvertSarvelSavings(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, sarvelSavingImport());
}

ImportReport ConvertSarvelCompulsorySaving(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, sarvelCompulsorySavingImport());
}

ImportReport ConvertSarvelNamedScheme(Session& session, const QString& folder)
{
    return runSavingImport(session, folder, sarvelNamedSchemeImport());
}

} // namespace kovira
