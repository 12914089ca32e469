#include "members/frmKYC.h"

#include "forms/QtFormBuilder.h"

#include <QPushButton>

namespace kovira {

namespace {

QList<ControlSpec> kycControls()
{
    QList<ControlSpec> l{
        {.name = "SSTab1", .kind = FieldKind::Tabs},
        {.name = "tabIdentity", .kind = FieldKind::TabPage, .caption = "A. Identity Details", .in = "SSTab1"},
        {.name = "tabAddress", .kind = FieldKind::TabPage, .caption = "B. Address Details", .in = "SSTab1"},
        {.name = "tabOther", .kind = FieldKind::TabPage, .caption = "C. Other Details", .in = "SSTab1"},

        {.name = "fraTitle", .kind = FieldKind::Frame, .width = 3, .in = "tabIdentity"},
        {.name = "optMr", .kind = FieldKind::Option, .caption = "Mr.", .in = "fraTitle"},
        {.name = "optMs", .kind = FieldKind::Option, .caption = "Ms.", .in = "fraTitle"},
        {.name = "optOthers", .kind = FieldKind::Option, .caption = "Others", .in = "fraTitle"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name of the Applicant", .width = 50,
         .label = "lblName", .in = "tabIdentity"},
        {.name = "txtFatherName", .kind = FieldKind::Text, .caption = "Father's Name", .width = 50,
         .label = "lblFatherName", .in = "tabIdentity"},
        {.name = "fraGender", .kind = FieldKind::Frame, .caption = "Gender", .width = 2, .in = "tabIdentity"},
        {.name = "optMale", .kind = FieldKind::Option, .caption = "Male", .in = "fraGender"},
        {.name = "optFemale", .kind = FieldKind::Option, .caption = "Female", .in = "fraGender"},
        {.name = "txtBirthDate", .kind = FieldKind::Date, .caption = "Date of Birth", .label = "lblBirthDate",
         .in = "tabIdentity"},
        {.name = "fraNationality", .kind = FieldKind::Frame, .caption = "Nationality", .width = 2,
         .in = "tabIdentity"},
        {.name = "optIndian", .kind = FieldKind::Option, .caption = "Indian", .in = "fraNationality"},
        {.name = "optOtherNation", .kind = FieldKind::Option, .caption = "Others", .in = "fraNationality"},
        {.name = "fraStatus", .kind = FieldKind::Frame, .caption = "Status", .width = 1, .in = "tabIdentity"},
        {.name = "optResident", .kind = FieldKind::Option, .caption = "Resident Individual", .in = "fraStatus"},
        {.name = "optNonResident", .kind = FieldKind::Option, .caption = "Non Resident:Passport/OCI card No.",
         .in = "fraStatus"},
        {.name = "txtPassportNo", .kind = FieldKind::Text, .width = 25, .in = "fraStatus"},
        {.name = "txtPAN", .kind = FieldKind::Text, .caption = "Permanent Account Number (PAN) (MANDATORY)",
         .width = 10, .label = "lblPAN", .in = "tabIdentity"},
        {.name = "chkPANCopy", .kind = FieldKind::Check, .caption = "Copy Of PAN Card attached", .in = "tabIdentity",
         .sameRow = true},
        {.name = "txtIdentityProof", .kind = FieldKind::Text, .caption = "Proof of Identity", .width = 50,
         .label = "lblIdentityProof", .in = "tabIdentity"},
        {.name = "imgPhoto", .kind = FieldKind::Label, .caption = "Photograph", .in = "tabIdentity"},
    };

    const struct {
        const char* prefix;
        const char* caption;
    } addresses[] = {{"Corr", "Address for Correspondence"}, {"Perm", "Permanent Address"}};
    for (const auto& a : addresses) {
        const QString p = QString::fromLatin1(a.prefix);
        l << ControlSpec{.name = "txt" + p + "Address", .kind = FieldKind::Memo, .caption = a.caption, .width = 150,
                         .label = "lbl" + p + "Address", .in = "tabAddress"}
          << ControlSpec{.name = "txt" + p + "City", .kind = FieldKind::Text, .caption = "City/Town/Village",
                         .width = 25, .label = "lbl" + p + "City", .in = "tabAddress"}
          << ControlSpec{.name = "txt" + p + "State", .kind = FieldKind::Text, .caption = "State", .width = 25,
                         .label = "lbl" + p + "State", .in = "tabAddress", .sameRow = true}
          << ControlSpec{.name = "txt" + p + "PostalCode", .kind = FieldKind::Text, .caption = "Postal Code",
                         .width = 6, .label = "lbl" + p + "PostalCode", .in = "tabAddress"}
          << ControlSpec{.name = "txt" + p + "Country", .kind = FieldKind::Text, .caption = "Country", .width = 25,
                         .label = "lbl" + p + "Country", .in = "tabAddress", .sameRow = true};
    }
    l << ControlSpec{.name = "txtTelOff", .kind = FieldKind::Text, .caption = "Tel.(Off.)", .width = 25,
                     .label = "lblTelOff", .in = "tabAddress"}
      << ControlSpec{.name = "txtTelRes", .kind = FieldKind::Text, .caption = "Tel.(Res.)", .width = 25,
                     .label = "lblTelRes", .in = "tabAddress", .sameRow = true}
      << ControlSpec{.name = "txtMobile", .kind = FieldKind::Text, .caption = "Mobile", .width = 25,
                     .label = "lblMobile", .in = "tabAddress"}
      << ControlSpec{.name = "txtFax", .kind = FieldKind::Text, .caption = "Fax", .width = 25, .label = "lblFax",
                     .in = "tabAddress", .sameRow = true}
      << ControlSpec{.name = "txtEmail", .kind = FieldKind::Text, .caption = "E-Mail Id.", .width = 50,
                     .label = "lblEmail", .in = "tabAddress"}
      << ControlSpec{.name = "fraAddressProof", .kind = FieldKind::Frame, .caption = "Proof of Address", .width = 2,
                     .in = "tabAddress"};
    const char* proofs[] = {"Latest Land Line Telephone Bill", "Latest Electricity Bill", "Passport",
                            "Voter Identity Card", "Driving Licence", "Ration Card", "Bank Account Statement",
                            "Any Other proof of address document (as listed overleaf)"};
    int i = 0;
    for (const char* proof : proofs)
        l << ControlSpec{.name = QStringLiteral("chkAddressProof%1").arg(++i), .kind = FieldKind::Check,
                         .caption = proof, .in = "fraAddressProof"};

    l << ControlSpec{.name = "fraIncome", .kind = FieldKind::Frame, .caption = "1. Gross Annual Income", .width = 1,
                     .in = "tabOther"};
    const char* incomes[] = {"Upto Rs. 5,00,000", "Rs. 5,00,001 to Rs. 25,00,000",
                             "Rs. 25,00,001 to Rs. 1,00,00,000", "Rs. 1,00,00,001 to Rs. 5,00,00,000",
                             "Rs. 5,00,00,001 and Above."};
    i = 0;
    for (const char* income : incomes)
        l << ControlSpec{.name = QStringLiteral("optIncome%1").arg(++i), .kind = FieldKind::Option,
                         .caption = income, .in = "fraIncome"};
    l << ControlSpec{.name = "fraOccupation", .kind = FieldKind::Frame, .caption = "2. A. Occupation Details",
                     .width = 2, .in = "tabOther"};
    const char* occupations[] = {"Private Sector", "Public Sector", "Government Service", "Business",
                                 "Professional",   "Agriculturist", "Retired",            "Housewife",
                                 "Student",        "If other Please specify"};
    i = 0;
    for (const char* occupation : occupations)
        l << ControlSpec{.name = QStringLiteral("chkOccupation%1").arg(++i), .kind = FieldKind::Check,
                         .caption = occupation, .in = "fraOccupation"};
    l << ControlSpec{.name = "txtOtherOccupation", .kind = FieldKind::Text, .width = 50, .in = "tabOther"}
      << ControlSpec{.name = "chkPEP", .kind = FieldKind::Check, .caption = "Politically Exposed Person (PEP)",
                     .in = "tabOther"}
      << ControlSpec{.name = "chkRelatedPEP", .kind = FieldKind::Check,
                     .caption = "Related to a Politically Exposed Person (PEP)", .in = "tabOther"};

    const char* buttons[][2] = {{"cmdFirst", "&First"}, {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"},
                                {"cmdLast", "&Last"},   {"cmdAdd", "&Add"},           {"cmdUpdate", "&Update"},
                                {"cmdRemove", "&Remove"}, {"cmdExit", "&Exit"},       {"cmdCancel", "&Cancel"},
                                {"cmdPrint", "Print"}};
    for (const auto& b : buttons)
        l << ControlSpec{.name = b[0], .kind = FieldKind::Button, .caption = b[1]};
    return l;
}

} // namespace

frmKYC::frmKYC(Session& session, QWidget* parent) : QWidget(parent)
{
    m_form = screenForm(session, this, QStringLiteral("frmKYC"), QStringLiteral("KYC FORM"), kycControls());
    // A form to fill in: nothing of it is kept, so none of its buttons acts
    // but Exit.
    for (QPushButton* b : m_form->widget()->findChildren<QPushButton*>())
        b->setEnabled(b->objectName() == QLatin1String("cmdExit"));
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmKYC::~frmKYC() = default;

QWidget* openfrmKYC(Session& session, QWidget* parent)
{
    return new frmKYC(session, parent);
}

} // namespace kovira
