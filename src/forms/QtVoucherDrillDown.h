#pragma once
// Opening a ledger row's voucher from a ledger or day book: the row's writer
// code (TranMast.RptMod) chooses the entry screen that wrote it, and the
// screen opens on that entry, beside the screen the user double-clicked in.
//
// The entry screens live in the areas above this layer; each registers its
// codes here (the shell does it at start, registerVoucherScreens in
// QtProgramScreens.cpp), so a ledger or day book opens them without knowing
// them.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace kovira {

class Session;

// What the entry screen is given to find the entry: the ledger row's Rno
// (the per-kind screens, the cash and bank books, the journal), its receipt
// serial Rec_SrNo (the multi-line receipt, 0 when null), or its voucher
// number Rec_No (the balance transfer).
enum class VoucherKey { Rno, RecSrNo, RecNo };

// Builds a new instance of an entry screen opened on the entry `rcptNo`.
using VoucherScreenFactory = std::function<QWidget*(Session& session, QWidget* parent, double rcptNo)>;

struct VoucherScreen {
    QString screen;          // the screen's name, e.g. "frmSaveTran"
    VoucherKey key = VoucherKey::Rno;
    VoucherScreenFactory open;
};

// The ledger row a drill-down starts from.
struct VoucherRow {
    qint64 rno = 0;
    QString rptMod;          // trimmed; empty when the row has none
    double recSrNo = 0;
    double recNo = 0;
};

class VoucherScreens {
public:
    // Registers the screen that opens the rows of writer code `rptMod`.
    void add(const QString& rptMod, VoucherScreen screen);
    bool contains(const QString& rptMod) const { return m_screens.contains(rptMod); }
    const VoucherScreen* find(const QString& rptMod) const;
    QStringList codes() const { return m_screens.keys(); }

private:
    QHash<QString, VoucherScreen> m_screens;
};

// The program's registry, filled once at start.
VoucherScreens& voucherScreens();

// The day book of one day, which a dated line of the general ledger opens
// (built for that day and shown); registered at start with the voucher
// screens.
using DayBookFactory = std::function<QWidget*(Session& session, QWidget* parent, const QDate& date)>;
void setDayBookScreen(DayBookFactory factory);
// Opens the day book of `date` beside `opener`; nullptr when no day book is
// registered or the date is not valid.
QWidget* openDayBook(Session& session, QWidget* opener, const QDate& date);

// The message for a code without a screen, or a row that no longer exists.
QString unknownVoucherMessage();

// Reads ledger row `rno`; nothing when there is none.
std::optional<VoucherRow> readVoucherRow(Session& session, qint64 rno);

// The value the screen registered for the row's code is given.
double voucherKeyValue(const VoucherRow& row, VoucherKey key);

// Opens the entry screen of ledger row `rno` beside `opener` (as a child
// window of its work area) and returns it. `handled` limits the codes the
// calling screen opens (each ledger and day book has its own list); empty
// means every registered code. A row that does not exist, a code outside
// `handled` or without a registered screen gives the message "Un-known
// Transaction ID for DIRECT MODIFICATION" and returns nullptr. An Rno of 0
// (an opening, totals or empty line) does nothing. A screen on the master-form
// navigator shows the posted row for viewing: changing or removing it needs
// the right to unlock records (QtMasterForm::setPostedRowView); it opens so
// also for a user whose rights do not reach its menu item, who can only read
// it (QtMasterForm::setReadOnlyView). Any other entry
// screen opens only for a user whose rights reach its item; others are told
// so in the words of the menu (mayOpenScreen) and nothing opens.
QWidget* openVoucher(Session& session, QWidget* opener, qint64 rno, const QSet<QString>& handled = {});

// The same for a row already read.
QWidget* openVoucher(Session& session, QWidget* opener, const VoucherRow& row, const QSet<QString>& handled = {});

} // namespace kovira
