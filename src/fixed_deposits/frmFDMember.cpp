#include "fixed_deposits/frmFDMember.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FixedDeposits.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "platform/db/StoredDate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
// As the menu names it: the holders a deposit is opened for.
const QString kTitle = QStringLiteral("Fix Deposit Member Master");

QList<ControlSpec> controls()
{
    QList<ControlSpec> c{
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "AcNo", .column = "AcNo", .width = 6, .tag = "1",
         .label = "lblAcNo"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "Find"},
        {.name = "lblMemNo", .kind = FieldKind::Label, .caption = "Member No"},
        {.name = "lblName", .kind = FieldKind::Label, .caption = "Name", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "1", .column = "MemNo", .width = 6, .tag = "1",
         .label = "lblRow1"},
        {.name = "txtName", .kind = FieldKind::Text, .column = "Name", .width = 50, .tag = "2", .sameRow = true},
    };
    for (int i = 1; i <= 4; ++i) {
        c << ControlSpec{.name = QStringLiteral("txtMemNo%1").arg(i), .kind = FieldKind::Text,
                         .caption = QString::number(i + 1), .column = QStringLiteral("MemNo%1").arg(i), .width = 6,
                         .tag = "1", .label = QStringLiteral("lblRow%1").arg(i + 1)};
        c << ControlSpec{.name = QStringLiteral("txtName%1").arg(i), .kind = FieldKind::Text,
                         .column = QStringLiteral("Name%1").arg(i), .width = 50, .tag = "2", .sameRow = true};
    }
    c << ControlSpec{.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address",
                     .width = 150, .tag = "2", .label = "lblAddress"}
      << ControlSpec{.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
                     .tag = "1", .label = "lblPhone"}
      << ControlSpec{.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1",
                     .sameRow = true}
      << ControlSpec{.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee", .column = "Nominee",
                     .width = 50, .tag = "2", .label = "lblNominee"}
      << ControlSpec{.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
                     .label = "lblOp_Dt"};
    return c;
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmFDMember");
    s.caption = kTitle;
    s.table = QStringLiteral("FDMember");
    s.keyColumns = {QStringLiteral("AcNo")};
    s.query = QStringLiteral("SELECT * FROM FDMember ORDER BY AcNo");
    s.controls = controls();
    s.keyField = QStringLiteral("txtAcNo");
    s.focusColours = true;
    s.lookups.insert(QStringLiteral("txtAcNo"), {QStringLiteral("FDMember"), QStringLiteral("Name"), QStringLiteral("AcNo")});
    for (const QString& f : {QStringLiteral("txtMemNo"), QStringLiteral("txtMemNo1"), QStringLiteral("txtMemNo2"),
                             QStringLiteral("txtMemNo3"), QStringLiteral("txtMemNo4")})
        s.lookups.insert(f, {QStringLiteral("MMMember"), QStringLiteral("Mno"), QStringLiteral("Mno")});
    // The joint holders' member numbers and the phones make nothing savable
    // by themselves.
    s.changeStatusFields = {QStringLiteral("txtAcNo"),  QStringLiteral("txtMemNo"),  QStringLiteral("txtName"),
                            QStringLiteral("txtName1"), QStringLiteral("txtName2"),  QStringLiteral("txtName3"),
                            QStringLiteral("txtName4"), QStringLiteral("txtAddress"), QStringLiteral("txtNominee"),
                            QStringLiteral("dtpOp_Dt")};
    return s;
}

} // namespace

frmFDMember::frmFDMember(Session& session, QWidget* parent) : QtMasterForm(session, setup(), parent)
{
    if (auto* find = form().get<QPushButton>(QStringLiteral("cmdFind")))
        connect(find, &QPushButton::clicked, this,
                [this] { findWithLookup(QStringLiteral("FDMember"), QStringLiteral("Name"), QStringLiteral("AcNo")); });
    load();
}

void frmFDMember::cmdAdd_Click()
{
    pressButton(QStringLiteral("cmdAdd"));
}

void frmFDMember::clearFields()
{
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("dtpOp_Dt"), session().WorkingDate.toString(kDate));
    m_proposed.clear();
}

void frmFDMember::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    const QDate opened = storedDate(row.value(QStringLiteral("Op_Dt")));
    form().setText(QStringLiteral("dtpOp_Dt"), opened.isValid() ? opened.toString(kDate) : QString());
}

void frmFDMember::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add Command"), [&] {
        m_proposed = NextFdHolderNo(session().db());
        form().setText(QStringLiteral("txtAcNo"), m_proposed);
    });
}

void frmFDMember::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    const QString number = row.value(QStringLiteral("AcNo")).toString().trimmed();
    if (adding) {
        if (number.size() != 6)
            refuseWithNotice(session(), kTitle,
                             number.isEmpty()
                                 ? QStringLiteral("Type the holder's number.")
                                 : QStringLiteral("A holder's number has 6 characters: \"%1\" cannot be one.").arg(number));
        if (number != m_proposed && FdHolderNoInUse(session().db(), number))
            refuseWithMessage(session(), 7);
    }
    const QDate opened = storedDate(row.value(QStringLiteral("Op_Dt")));
    if (!opened.isValid())
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the opening date."));
    if (!CheckDayOpen(session(), opened))
        throw Refused(QStringLiteral("day not open"));
    if (opened > session().WorkingDate)
        refuseWithMessage(session(), 43);
    // The holders' names and the nominee are one line each, as they print.
    for (const QString& column : {QStringLiteral("Name"), QStringLiteral("Name1"), QStringLiteral("Name2"),
                                  QStringLiteral("Name3"), QStringLiteral("Name4"), QStringLiteral("Nominee")})
        if (const QString why = typedNameRefusal(row.value(column).toString(),
                                                 column == QLatin1String("Nominee") ? QStringLiteral("nominee's name")
                                                                                    : QStringLiteral("holder's name"));
            !why.isEmpty())
            refuseWithNotice(session(), kTitle, why);
    // A member number, where one is given, names a member of the register.
    for (const QString& column : {QStringLiteral("MemNo"), QStringLiteral("MemNo1"), QStringLiteral("MemNo2"),
                                  QStringLiteral("MemNo3"), QStringLiteral("MemNo4")}) {
        const QString mno = row.value(column).toString().trimmed();
        if (!mno.isEmpty()
            && session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM MMMember WHERE Mno = ?"), {mno}).toInt() == 0)
            refuseWithMessage(session(), 16);
    }
}

QSqlRecord frmFDMember::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    const QString typed = row.value(QStringLiteral("AcNo")).toString().trimmed();
    r.setValue(QStringLiteral("AcNo"),
               TakeFdHolderNo(session().db(), typed, !m_proposed.isEmpty() && typed == m_proposed));
    return rows().insertRow(r);
}

void frmFDMember::checkRemove(const QSqlRecord& stored)
{
    const QString number = stored.value(QStringLiteral("AcNo")).toString().trimmed();
    const int receipts = FdReceiptsOfHolder(session().db(), number);
    if (receipts > 0)
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The holder %1 cannot be removed: %2 deposit receipt(s) carry the number.")
                             .arg(number)
                             .arg(receipts));
}

bool frmFDMember::validateField(const QString& name)
{
    if (name == QLatin1String("txtAcNo"))
        return numberCheck();
    if (name == QLatin1String("txtMemNo"))
        return memberCheck();
    if (name.startsWith(QLatin1String("txtMemNo")))
        return jointMemberCheck(name);
    if (name == QLatin1String("dtpOp_Dt"))
        return entryDateCheck(name, QStringLiteral("Op_Dt Validate"));
    return true;
}

// Leaving the number: padded; a number in use shows that holder (message 7)
// for changes instead of adding one.
bool frmFDMember::numberCheck()
{
    return storedNumberCheck({
        .field = QStringLiteral("txtAcNo"),
        .keyColumn = QStringLiteral("AcNo"),
        .step = QStringLiteral("AcNo Validate"),
        .inUse = [this](const QString& number) { return FdHolderNoInUse(session().db(), number); },
        .icon = MsgEx2,
        .shown = [this] { m_proposed.clear(); },
        .proposed = m_proposed,
        .proposeAgain =
            [this] {
                m_proposed = NextFdHolderNo(session().db());
                return m_proposed;
            },
    });
}

// Leaving the first holder's member number: the member's name, address and
// phones replace what was typed; an unknown member is refused (message 16).
bool frmFDMember::memberCheck()
{
    const auto check = [this](const QString& mno) {
        const auto member = ReadMemberForAccount(session().db(), mno);
        if (!member) {
            ShowMessage(session(), 16, MsgOk, QString(), MsgCrit);
            form().get<QLineEdit>(QStringLiteral("txtMemNo"))->selectAll();
            return false;
        }
        form().setText(QStringLiteral("txtName"), member->name);
        form().setText(QStringLiteral("txtAddress"), member->address);
        form().setText(QStringLiteral("txtPhone1"), member->phone1);
        form().setText(QStringLiteral("txtPhone2"), member->phone2);
        return true;
    };
    return paddedNumberCheck(QStringLiteral("txtMemNo"), 6, QStringLiteral("MemNo Validate"), true, check);
}

// Leaving a joint holder's member number: the member's name beside it (empty
// for a number of no member, which the save then refuses).
bool frmFDMember::jointMemberCheck(const QString& field)
{
    return paddedNumberCheck(field, 6, QStringLiteral("MemNo Validate"), true, [this, field](const QString& mno) {
        form().setText(QStringLiteral("txtName") + field.right(1), GetAccountName(session(), mno, QStringLiteral("MEMB")));
        return true;
    });
}

QWidget* openfrmFDMember(Session& session, QWidget* parent)
{
    return new frmFDMember(session, parent);
}

} // namespace kovira
