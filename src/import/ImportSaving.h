#pragma once
// The imports of the former saving kinds: ordinary, special and compulsory
// saving accounts (and the dividend saving accounts of one scheme) with their
// transactions, from every set of former tables that holds them. They all
// follow one shape, told once here and configured per set and kind:
//
// - a pass reads a former table of accounts and one of transactions that
//   share an account number field (SaveMast/SaveTran, CsavMast/CsavTran,
//   Ext1Mast/Ext1Tran, ...); an import makes one or two passes;
// - an account row that the pass's filter keeps becomes a row of its master
//   (SaveMast, OMSaveMast, CsavMast, DSaveMast), its columns mapped from the
//   former fields; the opening balance stays in the master (Op_Baldue), no
//   opening row is posted;
// - every transaction row becomes one TranMast row of its kind: the kind's
//   head in Cr_Ac and the former contra head (OtherAc) in Dr_Ac on both
//   sides, the amount in Cr_Amt when the former type is one of the pass's
//   credit codes (compared exactly) and in Dr_Amt otherwise; the former type
//   in TranType, the narration (TDetail), Rec_No and Sid 0, M_Type and RptMod
//   the kind. Transactions are not matched with the accounts: those of an
//   account left out are posted all the same, and listed; a row naming no
//   account (its number blank) is left out and listed (ImportFrame.h);
// - where a pass holds two kinds, an account and its transactions belong to
//   the first kind when the first character of the padded number, in
//   capitals, is "S" (in every screen language), else to the second.
//
// Each import runs in the frame of ImportFrame.h: read whole first, one
// transaction, one run per import, the ledger rows through the bulk path, and
// the amounts and heads checked against the former data before the commit.

#include "import/ImportFrame.h"

namespace kovira {

// One column of a master written from the former account row.
struct SavingColumn {
    enum class From {
        Padded,    // the field made an account number (PadAccountNo's rule)
        Text,      // the field's text, "" when empty
        Lines,     // the fields' texts joined by CR LF, each as it stands
        Date,      // the field's date; `value` (a QDate) when it has none
        Number,    // the field's number, rounded to paise
        Constant,  // `value` itself
    };
    QString column;
    From from = From::Text;
    QStringList fields;
    QVariant value;
};

// A master table and the columns an import writes into it.
struct SavingMaster {
    QString table;  // "SaveMast"
    QString key;    // its key column, written from the account number
    QList<SavingColumn> columns;
};

// A kind of account that a pass writes: its code (M_Type and RptMod), its
// master, and the head its rows stand on: a fixed head, or the head of a
// setting of Policy.ini (an empty setting refuses the run, naming the key).
struct SavingKind {
    QString code;
    SavingMaster master;
    QString head;
    QString headSection;
    QString headKey;
};

// Which former account rows become accounts.
struct SavingFilter {
    bool needsOpening = false;  // an account without an opening date is left out
    bool needsNumber = false;   // an account without a number is left out
    bool skipsMarker = false;   // the record marker row (importmarker::record) is no account
    QDate openedFrom;           // valid: an account opened before it, or without an opening date, is left out
    QDate noDateUpTo;           // valid: a former date on or before it is no date
};

// One pass: a former table of accounts and one of transactions.
struct SavingPass {
    QString accounts;      // "SaveMast"
    QString transactions;  // "SaveTran"
    QString number;        // the account number field of both ("Sno")
    SavingFilter filter;
    // Amounts written with digit grouping ("1,250.00" is 1250), a text that
    // is no number listed in the report; else the number at the start of
    // the text, as the frame reads it.
    bool groupedNumbers = false;
    QStringList creditCodes;
    QList<SavingKind> kinds;  // one, or two split by the first character "S"
    // What a converter shows in the screen's caption for the record in hand:
    // the account number as its text or padded, and for a transaction its
    // date ("yyyy-m-d") after `dateAfter`; nothing unless `shown`.
    struct Caption {
        bool shown = false;
        bool padded = false;
        std::optional<QString> dateAfter;  // the transactions' separator; none: no date
    } caption;
};

struct SavingImport {
    ImportKind kind;
    QList<SavingPass> passes;
};

// Runs one saving import from the folder of the former tables.
ImportReport runSavingImport(Session& session, const QString& folder, const SavingImport& import);

// The imports as configured. The previous version of this system:
// SaveMast/SaveTran, told apart by the account number's first letter: "S"
// into SaveMast and "SAVE", any other into OMSaveMast and "OMSV";
// CsavMast/CsavTran into CsavMast and "CSAV".
const SavingImport& savingImport();
const SavingImport& compulsorySavingImport();

ImportReport ImportSaving(Session& session, const QString& folder);
ImportReport ImportCompulsorySaving(Session& session, const QString& folder);

// Another program's tables: Ext1Mast/Ext1Tran into SaveMast and "SAVE", then
// Ext2Mast/Ext2Tran into OMSaveMast and "OMSV", on fixed heads, the marker
// rows and the accounts without a number left out; CsavMast/CsavTran into
// CsavMast and "CSAV", only the accounts opened from 1 April 2010 on.
const SavingImport& otherSavingImport();
const SavingImport& otherCompulsorySavingImport();

ImportReport ImportOtherSaving(Session& session, const QString& folder);
ImportReport ImportOtherCompulsorySaving(Session& session, const QString& folder);

// The third set, from the previous version's tables: SaveMast/SaveTran with
// the special saving accounts into OMSaveMast, "D", "I" and "F" the credits;
// CsavMast/CsavTran with the marker row left out.
const SavingImport& thirdSavingImport();
const SavingImport& thirdCompulsorySavingImport();

ImportReport TransferSaving(Session& session, const QString& folder);
ImportReport TransferCompulsorySaving(Session& session, const QString& folder);

// The Sarvel society's tables, on its own fixed heads and with its amounts
// written with digit grouping: SaveMast/SaveTran into SaveMast and "SAVE",
// Ext1Mast/Ext1Tran into OMSaveMast and "OMSV"; CsavMast/CsavTran into
// CsavMast and "CSAV"; the TAMORIN scheme's CFD_Mast/CFD_Tran into the
// dividend saving accounts (DSaveMast) and "DSAV", its dates on or before
// 1 January 1930 taken as none. The saving converter skips and lists a
// damaged record (ImportKind::skipsDamagedRecords); the others refuse it.
const SavingImport& sarvelSavingImport();
const SavingImport& sarvelCompulsorySavingImport();
const SavingImport& sarvelNamedSchemeImport();

ImportReport ConvertSarvelSavings(Session& session, const QString& folder);
ImportReport ConvertSarvelCompulsorySaving(Session& session, const QString& folder);
ImportReport ConvertSarvelNamedScheme(Session& session, const QString& folder);

} // namespace kovira
