#include "members/frmKCCPatrak.h"

#include "forms/QtLanguage.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "members/AgriStatements.h"
#include "members/MemberRegister.h"
#include "platform/db/StoredDate.h"

#include <QLabel>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmKCCPatrak");
const QString kCaption = QStringLiteral("KCC/ Sakh Patrak");
const QString kMno = QStringLiteral("txtMno");
const QString kDateField = QStringLiteral("dtpEkrarDate");

QtMasterForm::Setup statementSetup()
{
    auto s =
        QtMasterForm::Setup::overTable(kScreen, kCaption, QStringLiteral("KCCPatrak"), QStringLiteral("Mno"), kMno);
    s.lookups.insert(kMno, {QStringLiteral("MMMember"), QStringLiteral("Mno"), QStringLiteral("Mno")});
    // Captions in the Gujarati display font (English on other desks), two
    // columns of fields.
    auto amount = [](const char* name, const char* column, const char* caption, const char* label, bool right,
                     const char* english) {
        return ControlSpec{.name = name, .kind = FieldKind::Amount, .caption = QString::fromUtf8(caption),
                           .column = column, .width = 10, .label = label, .sameRow = right,
                           .gujaratiCaption = true, .english = english};
    };
    s.controls = {
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "SbaSd Nm.", .column = "Mno", .width = 6,
         .label = "lblMno", .gujaratiCaption = true, .english = "Member No."},
        {.name = "txtName", .kind = FieldKind::Display, .caption = "SbaSdNUm NaM", .width = 50, .label = "lblName",
         .gujaratiCaption = true, .english = "Member's Name"},
        {.name = "txtEkrarEntNo", .kind = FieldKind::Text, .caption = QString::fromUtf8("AE\u2039t\u00A2I NmBR"),
         .column = "EkrarEntNo", .width = 6, .label = "lblEkrarEntNo", .gujaratiCaption = true,
         .english = "Entry No."},
        {.name = "dtpEkrarDate", .kind = FieldKind::Date, .caption = "TaRIk", .column = "EkrarDate",
         .label = "lblEkrarDate", .sameRow = true, .gujaratiCaption = true, .english = "Date"},
        amount("txtPrevManjur", "PrevManjur", "GT Vf\u00B7\u00C0E MmJUR", "lblPrevManjur", false,
               "Sanctioned Last Year"),
        amount("txtSh_Bal", "Sh_Bal", "sERNI RKM", "lblSh_Bal", true, "Share Amount"),
        amount("txtCu_Baki", "Cu_Baki", "HaLNI BaKI", "lblCu_Baki", false, "Present Balance"),
        amount("txtMudatViti", "MudatViti", "MU.iV. BaKI", "lblMudatViti", true, "Overdue Balance"),
        {.name = "txtPakPrakar", .kind = FieldKind::Text, .caption = QString::fromUtf8("PaKNO P\u00AAKaR"),
         .column = "PakPrakar", .width = 10, .label = "lblPakPrakar", .gujaratiCaption = true,
         .english = "Kind of Crop"},
        {.name = "txtVavetarH", .kind = FieldKind::Rate, .caption = "VaVETR HE./Aa.", .column = "VavetarH",
         .width = 10, .label = "lblVavetar", .sameRow = true, .gujaratiCaption = true,
         .english = "Area Sown Hect./Are"},
        {.name = "txtVavetarR", .kind = FieldKind::Rate, .column = "VavetarR", .width = 10, .sameRow = true},
        amount("txtMemRequest", "MemRequest", "SbaSdNI MamGnI", "lblMemRequest", false, "Member's Request"),
        amount("txtSocManjur", "SocManjur", "MmDlINI bLaMn", "lblSocManjur", true, "Society's Recommendation"),
        amount("txtMagManjur", "MagManjur", "MGFlI", "lblMagManjur", false, "Groundnut"),
        amount("txtSheManjur", "SheManjur", "sERDI", "lblSheManjur", true, "Sugarcane"),
        amount("txtOthManjur", "OthManjur", "A`R", "lblOthManjur", false, "Other"),
        amount("txtTotManjur", "TotManjur", "MmJUR sak", "lblTotManjur", true, "Credit Sanctioned"),
        {.name = "txtShero", .kind = FieldKind::Memo, .caption = "sERO", .column = "Shero", .width = 150,
         .label = "lblShero", .gujaratiCaption = true, .english = "Remarks"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
    return s;
}

} // namespace

frmKCCPatrak::frmKCCPatrak(Session& session, QWidget* parent) : QtMasterForm(session, statementSetup(), parent)
{
    move(0, 0);
    // The fields hold Gujarati text in the Gujarati display font.
    const QFont fields = GujaratiDisplayFont(session, 11.25);
    for (const ControlSpec& c : form().controls()) {
        if (form().isEntryField(c.name) || c.kind == FieldKind::Display)
            form().widget(c.name)->setFont(fields);
    }
    // The statement prints nothing.
    button(QStringLiteral("cmdPrint"))->setEnabled(false);
    load();
}

void frmKCCPatrak::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    const QString mno = row.value(QStringLiteral("Mno")).toString();
    form().setText(QStringLiteral("txtName"), mno.trimmed().isEmpty() ? QString()
                                                                      : GetAccountName(session(), mno, QStringLiteral("MEMB")));
    form().setText(kDateField, storedDateText(row.value(QStringLiteral("EkrarDate"))));
}

void frmKCCPatrak::clearFields()
{
    QtMasterForm::clearFields();
    form().setText(kDateField, session().workingDay().toString(QStringLiteral("dd/MM/yyyy")));
}

bool frmKCCPatrak::validateField(const QString& name)
{
    if (name == kMno)
        return paddedNumberCheck(kMno, 6, QStringLiteral("Mno Valid"), true,
                                 [this](const QString& mno) { return memberCheck(mno, true); });
    if (name == kDateField)
        return agreementDateCheck();
    return true;
}

bool frmKCCPatrak::memberCheck(const QString& mno, bool fill)
{
    Database& db = session().db();
    const auto member = ReadMemberForAccount(db, mno);
    if (!member) {
        ShowMessage(session(), 16, MsgOk, QString(), MsgCrit);
        return false;
    }
    if (addMode() && CropStatementExists(db, mno)) {
        Notice(session(), windowTitle(),
               QStringLiteral("The member %1 has a crop-loan statement already: find it with the navigation "
                              "buttons and change it there.")
                   .arg(mno));
        return false;
    }
    if (fill) {
        form().setText(QStringLiteral("txtName"), member->name);
        QString acNo;
        form().setText(QStringLiteral("txtSh_Bal"),
                       numberText(GetMemberBalances(session(), mno, ShareCapital, session().workingDay(), acNo)));
    }
    return true;
}

bool frmKCCPatrak::agreementDateCheck()
{
    const std::optional<QDate> date = parseTypedDate(form().text(kDateField));
    if (!date || !date->isValid() || !session().WorkingDate.isValid() || *date <= session().WorkingDate)
        return true;
    ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
    return false;
}

void frmKCCPatrak::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    const QString mno = row.value(QStringLiteral("Mno")).toString().trimmed();
    if (mno.isEmpty()) {
        form().widget(kMno)->setFocus();
        refuseWithNotice(session(), windowTitle(), QStringLiteral("Type the member number."));
    }
    if (adding && !memberCheck(mno, false)) {
        form().widget(kMno)->setFocus();
        throw Refused(QStringLiteral("member refused"));
    }
    if (!agreementDateCheck()) {
        form().widget(kDateField)->setFocus();
        throw Refused(QStringLiteral("agreement date after the working date"));
    }
}

QWidget* openfrmKCCPatrak(Session& session, QWidget* parent)
{
    return new frmKCCPatrak(session, parent);
}

} // namespace kovira
