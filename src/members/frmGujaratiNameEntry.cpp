#include "members/frmGujaratiNameEntry.h"

#include "forms/QtLanguage.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "members/GujaratiNames.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmGujaratiNameEntry");
const QString kTitle = QStringLiteral("GUJARATI Name Linked with ENGLISH");
// The Gujarati fields and the record's values they show.
const char* const kGujaratiFields[] = {"txtGName", "txtGRAddress", "txtPhone1", "txtPhone2", "txtMobile", "txtNominee1"};

} // namespace

frmGujaratiNameEntry::frmGujaratiNameEntry(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Name", .label = "lblKind"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
            {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .label = "lblName"},
            {.name = "txtRAddress", .kind = FieldKind::Display, .caption = "Resi. Address", .label = "lblRAddress"},
            {.name = "txtNominee", .kind = FieldKind::Display, .caption = "Nominee", .label = "lblNominee"},
            {.name = "txtGName", .kind = FieldKind::Text, .caption = "NaM", .width = 50, .label = "lblGName"},
            {.name = "txtGRAddress", .kind = FieldKind::Text, .caption = "gRNUm SRNaMU", .width = 150,
             .label = "lblGRAddress"},
            {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "FON NmBR", .width = 25, .label = "lblPhone"},
            {.name = "txtPhone2", .kind = FieldKind::Text, .width = 25, .sameRow = true},
            {.name = "txtMobile", .kind = FieldKind::Text, .caption = "MOBa{L NmBR", .width = 25, .label = "lblMobile"},
            {.name = "txtNominee1", .kind = FieldKind::Text, .caption = "VaRSdaR", .width = 50, .label = "lblNominee1"},
            {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Save"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
            {.name = "cmdUpdateName", .kind = FieldKind::Button, .caption = "Update Name"},
        });
    move(0, 0);

    // The Gujarati labels and fields are in the Gujarati display font.
    QFont gujarati(QStringLiteral("Own"));
    gujarati.setPointSizeF(14.25);
    for (const char* name : {"txtGName", "txtGRAddress", "txtPhone1", "txtPhone2", "txtMobile", "txtNominee1"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)))
            w->setFont(gujarati);
    for (const auto& [name, english] : {std::pair{"lblGName", "Name"}, std::pair{"lblGRAddress", "Home Address"},
                                        std::pair{"lblPhone", "Phone No"}, std::pair{"lblMobile", "Mobile No"},
                                        std::pair{"lblNominee1", "Nominee"}})
        ShowGujaratiCaption(session, m_form->widget(QString::fromLatin1(name)), QString::fromLatin1(english),
                            gujarati.pointSizeF());

    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    kinds->addItems(GujaratiNameKinds());
    kinds->setCurrentIndex(-1);
    QTableWidget* list = grid();
    list->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    list->setHorizontalHeaderLabels({QStringLiteral("A/c No"), QStringLiteral("Name")});
    list->setColumnWidth(0, 64);
    list->setColumnWidth(1, 280);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(220);

    connect(kinds, &QComboBox::activated, this,
            [this] { guarded(m_session, kScreen, QStringLiteral("Combo1"), [this] { chooseKind(); }); });
    connect(list, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1"), [this] { showAccount(); });
    });
    m_form->onClick(QStringLiteral("cmdUpdate"), [this] { cmdUpdate_Click(); });
    m_form->onClick(QStringLiteral("cmdUpdateName"), [this] { cmdUpdateName_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmGujaratiNameEntry::~frmGujaratiNameEntry()
{
    screens::disconnectChildren(this);
}

QTableWidget* frmGujaratiNameEntry::grid() const
{
    return m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
}

QString frmGujaratiNameEntry::currentAccount() const
{
    const int row = grid()->currentRow();
    const QTableWidgetItem* item = row >= 0 ? grid()->item(row, 0) : nullptr;
    return item ? item->text().trimmed() : QString();
}

void frmGujaratiNameEntry::chooseKind()
{
    const QList<HolderRow> holders = HoldersOfKind(m_session.db(), m_form->text(QStringLiteral("Combo1")));
    QTableWidget* list = grid();
    {
        const QSignalBlocker quiet(list);
        list->clearContents();
        list->setRowCount(int(holders.size()));
        for (int r = 0; r < holders.size(); ++r) {
            list->setItem(r, 0, new QTableWidgetItem(holders[r].AcNo));
            list->setItem(r, 1, new QTableWidgetItem(holders[r].Name));
        }
        list->setCurrentCell(-1, -1);
    }
    for (const char* name : {"txtName", "txtRAddress", "txtNominee"})
        m_form->setText(QString::fromLatin1(name), QString());
    for (const char* name : kGujaratiFields)
        m_form->setText(QString::fromLatin1(name), QString());
}

void frmGujaratiNameEntry::showAccount()
{
    for (const char* name : kGujaratiFields)
        m_form->setText(QString::fromLatin1(name), QString());
    const QString acNo = currentAccount();
    const QString kind = m_form->text(QStringLiteral("Combo1"));
    if (acNo.isEmpty())
        return;
    if (const auto holder = MasterHolderOf(m_session.db(), kind, acNo)) {
        m_form->setText(QStringLiteral("txtName"), holder->Name);
        m_form->setText(QStringLiteral("txtRAddress"), holder->Address);
        m_form->setText(QStringLiteral("txtNominee"), holder->Nominee);
    }
    if (const auto r = ReadGujaratiName(m_session.db(), acNo, kind)) {
        const QString values[] = {r->Name, r->RAddress, r->Phone1, r->Phone2, r->Mobile, r->Nominee};
        for (int i = 0; i < 6; ++i)
            m_form->setText(QString::fromLatin1(kGujaratiFields[i]), values[i]);
    }
}

void frmGujaratiNameEntry::cmdUpdate_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("Save"), [this] {
        GujaratiRecord r;
        r.AcNo = currentAccount();
        r.M_Type = m_form->text(QStringLiteral("Combo1"));
        r.Name = m_form->text(QStringLiteral("txtGName"));
        r.RAddress = m_form->text(QStringLiteral("txtGRAddress"));
        r.Phone1 = m_form->text(QStringLiteral("txtPhone1"));
        r.Phone2 = m_form->text(QStringLiteral("txtPhone2"));
        r.Mobile = m_form->text(QStringLiteral("txtMobile"));
        r.Nominee = m_form->text(QStringLiteral("txtNominee1"));
        SaveGujaratiName(m_session.db(), r);
        grid()->setFocus();
    });
}

void frmGujaratiNameEntry::cmdUpdateName_Click()
{
    if (Notice(m_session, kTitle,
               QStringLiteral("Copy the Gujarati names and addresses of every kind into the account masters? "
                              "The masters' English names and addresses are replaced."),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        != Answer::Yes)
        return;
    if (screens::runCommand(m_session, kScreen, QStringLiteral("Update Name"),
                            [this] { CopyGujaratiNamesIntoMasters(m_session.db()); }))
        screens::tell(m_session, QStringLiteral("Over"), kTitle);
}

void frmGujaratiNameEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmGujaratiNameEntry(Session& session, QWidget* parent)
{
    return new frmGujaratiNameEntry(session, parent);
}

} // namespace kovira
