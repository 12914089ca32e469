#include "books/frmScrollRegister.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtMasterForm.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmScrollRegister");
const QString kDateScreen = QStringLiteral("frmScrollDate");
const QString kTitle = QStringLiteral("Scroll Register");

const char* const kTotalCaptions[] = {"  Daily Deposit", "  Monthly Deposit", "  Loan",
                                      "  Member/ Share", "  Compulsory Saving", "  Saving",
                                      "  Fix Deposit",   "  Dividand",         "  Other",
                                      "  Bank",          "  Total"};

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

[[noreturn]] void refuseField(Session& session, QLineEdit* field, const QString& text)
{
    Notice(session, kTitle, text);
    if (field)
        field->setFocus();
    throw Refused(text);
}

void layOutNoteGrid(QTableWidget* grid, const QString& heading)
{
    grid->setRowCount(11);
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({heading, QStringLiteral("Qty"), QStringLiteral("Amount")});
    const int widths[] = {950, 650, 1250};
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, widths[c] / 15);
    const char* const notes[] = {"1000 X", "500  X", "100  X", "50   X", "20   X",
                                 "10   X", "5    X", "2    X", "1    X"};
    for (int r = 0; r < 9; ++r)
        grid->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(notes[r])));
    for (int c = 0; c < 3; ++c) {
        auto* face = new QTableWidgetItem(QString());
        face->setBackground(grid->palette().button());
        grid->setItem(9, c, face);
    }
    auto* total = new QTableWidgetItem(QStringLiteral("Total"));
    total->setForeground(Qt::red);
    grid->setItem(10, 0, total);
    grid->hide();
}

} // namespace

// ---- the scroll-date dialog

frmScrollDate::frmScrollDate(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kDateScreen, QStringLiteral("Scroll Date"),
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Scroll Date", .label = "lblTranDate"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    ApplyLanguage(session, *this);
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    m_form->onClick(QStringLiteral("cmdOK"), [this] { ok(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
}

frmScrollDate::~frmScrollDate() = default;

void frmScrollDate::ok()
{
    guarded(m_session, kDateScreen, QStringLiteral("cmdOK_Click"), [&] {
        bool empty = false;
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")), &empty);
        if (!date || empty) {
            Notice(m_session, QStringLiteral("Scroll Date"), QStringLiteral("Type the scroll date as dd/mm/yyyy."));
            return;
        }
        if (!CheckDayOpen(m_session, *date, true))
            return;  // the dialog stays open for another date
        auto* reg = new frmScrollRegister(m_session, *date);
        hide();
        m_session.dlg().showModal(reg);
        close();
    });
}

// ---- the scroll register

frmScrollRegister::frmScrollRegister(Session& session, const QDate& scrollDate, QWidget* parent)
    : QWidget(parent), m_session(session), m_scrollDate(scrollDate)
{
    setObjectName(kScreen);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QHBoxLayout(this);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "cboScrollType", .kind = FieldKind::Combo, .caption = "Scroll Type", .label = "Label5"},
            {.name = "txtScrollNo", .kind = FieldKind::Text, .caption = "Scroll No", .width = 9, .label = "Label4"},
            {.name = "cboM_Type", .kind = FieldKind::Combo, .caption = "Tran.Type", .label = "lblTranType"},
            {.name = "txtRec_No", .kind = FieldKind::Text, .caption = "Rec.No", .width = 12, .label = "lblRec_No"},
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "Ac No", .width = 10, .label = "lblAcNo"},
            {.name = "txtANO", .kind = FieldKind::Text, .caption = "Ano", .width = 6, .label = "lblAno"},
            {.name = "lblMName", .kind = FieldKind::Display, .caption = "Name", .width = 40, .label = "Label6"},
            {.name = "lblName", .kind = FieldKind::Label},
            {.name = "lblBalance", .kind = FieldKind::Display, .caption = "Balance", .width = 15, .label = "Label7"},
            {.name = "txtDr_Amt", .kind = FieldKind::Text, .caption = "DR Amount", .width = 15, .label = "lblDr_Amt",
             .alignRight = true},
            {.name = "txtCr_Amt", .kind = FieldKind::Text, .caption = "CR Amount", .width = 15, .label = "lblCr_Amt",
             .alignRight = true},
            {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .label = "lblAcName"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 250,
             .label = "lblNarration"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate",
             .in = "Frame1"},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "Cash A/c", .width = 50, .label = "lblDr_Ac",
             .in = "Frame1"},
            {.name = "txtRno", .kind = FieldKind::Text, .width = 12},
            {.name = "Label1", .kind = FieldKind::Label, .caption = "Today's Scroll Detail"},
            {.name = "lblTodaysDate", .kind = FieldKind::Label, .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 10},
            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 3},
            {.name = "MSFlexGrid3", .kind = FieldKind::Grid, .width = 3, .sameRow = true},
            {.name = "Label3", .kind = FieldKind::Label, .caption = "Final Amount"},
            {.name = "lblFinalAmt", .kind = FieldKind::Label, .sameRow = true},
            {.name = "cmdAdd", .kind = FieldKind::Button, .caption = "&Add"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "&Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "&Cancel"},
            {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "&Remove"},
            {.name = "cmdTotal", .kind = FieldKind::Button, .caption = "&Total"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    layout->addWidget(m_form->widget(), 1);

    // The day's totals beside the entry fields.
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("fraTotals"));
    auto* grid = new QGridLayout(panel);
    for (int i = 0; i <= 10; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(kTotalCaptions[i]), panel);
        caption->setObjectName(arrayName("Label2", i));
        grid->addWidget(caption, i, 0);
        auto* cr = new QLabel(panel);
        auto* dr = new QLabel(panel);
        cr->setObjectName(i < 10 ? arrayName("lblCr", i) : QStringLiteral("lblTotCr"));
        dr->setObjectName(i < 10 ? arrayName("lblDr", i) : QStringLiteral("lblTotDr"));
        cr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cr->setMinimumWidth(90);
        dr->setMinimumWidth(90);
        if (i == 10) {
            cr->setStyleSheet(QStringLiteral("color: blue"));
            dr->setStyleSheet(QStringLiteral("color: red"));
        }
        grid->addWidget(cr, i, 1);
        grid->addWidget(dr, i, 2);
    }
    layout->addWidget(panel);

    ApplyLanguage(session, *this);
    auto* types = m_form->get<QComboBox>(QStringLiteral("cboScrollType"));
    types->addItems({QStringLiteral("Payment"), QStringLiteral("Receive"), QStringLiteral("Exchange")});
    auto* kinds = m_form->get<QComboBox>(QStringLiteral("cboM_Type"));
    kinds->addItems(ScrollKindList());
    kinds->setCurrentIndex(-1);
    if (session.isGujarati()) {
        types->setFont(QFont(QStringLiteral("Arial"), 10));
        kinds->setFont(QFont(QStringLiteral("Arial"), 10));
    }
    m_form->widget(QStringLiteral("Frame1"))->hide();
    m_form->widget(QStringLiteral("txtRno"))->hide();
    m_form->widget(QStringLiteral("Label3"))->hide();
    m_form->widget(QStringLiteral("lblFinalAmt"))->hide();
    m_form->setText(QStringLiteral("dtpTranDate"), scrollDate.toString(QStringLiteral("dd/MM/yyyy")));

    const QString dateText = scrollDate.toString(QStringLiteral("dd-MM-yyyy"));
    setWindowTitle(QStringLiteral("Scroll Detail for Date : ") + dateText);
    m_form->get<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Scroll Detail for Date : ") + dateText);
    m_form->get<QLabel>(QStringLiteral("lblTodaysDate"))->setText(dateText);

    // The day list.
    m_list = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalHeaderLabels({"Scroll Type", "Sc.No", "Type", "Rec.No", "AcNo", "Ano", "Dr.Amt", "Cr.Amt",
                                       "Name", ""});
    const int widths[] = {1450, 1250, 850, 850, 1250, 1250, 1250, 1250, 2250};
    for (int c = 0; c < 9; ++c)
        m_list->setColumnWidth(c, widths[c] / 15);
    m_list->setColumnHidden(9, true);
    m_list->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; font-weight: bold; }"));
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { chooseRow(row); });
    layOutNoteGrid(m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2")), QStringLiteral("Receive"));
    layOutNoteGrid(m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid3")), QStringLiteral("Paid"));

    const auto button = [this](const char* name, void (frmScrollRegister::*handler)()) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    button("cmdAdd", &frmScrollRegister::cmdAdd);
    button("cmdSave", &frmScrollRegister::cmdSave);
    button("cmdCancel", &frmScrollRegister::cmdCancel);
    button("cmdRemove", &frmScrollRegister::cmdRemove);
    button("cmdTotal", &frmScrollRegister::cmdTotal);
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });

    for (const char* name : {"cboScrollType", "txtScrollNo", "txtRec_No", "txtAcNo", "txtANO", "txtDr_Amt",
                             "txtCr_Amt", "txtCr_Ac", "txtNarration"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);

    guarded(m_session, kScreen, QStringLiteral("Form_Load"), [&] { loadDayList(); });
    guarded(m_session, kScreen, QStringLiteral("Form_Load"), [&] {
        const QString cash = ScrollCashHead(m_session.db());
        if (cash.isEmpty()) {
            Notice(m_session, QString(), QStringLiteral("Please Opened CASH A/C first"), MessageIcon::None);
        }
        setText("txtDr_Ac", cash);
    });
}

frmScrollRegister::~frmScrollRegister()
{
    for (const char* name : {"cboScrollType", "txtScrollNo", "txtRec_No", "txtAcNo", "txtANO", "txtDr_Amt",
                             "txtCr_Amt", "txtCr_Ac", "txtNarration"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)))
            w->removeEventFilter(this);
}

QString frmScrollRegister::text(const char* name) const
{
    return m_form->text(QString::fromLatin1(name));
}

void frmScrollRegister::setText(const char* name, const QString& value)
{
    m_form->setText(QString::fromLatin1(name), value);
}

void frmScrollRegister::loadDayList()
{
    const QDate date = m_scrollDate;
    const QList<ScrollListRow> rows = ScrollDayList(m_session, date);
    const QSignalBlocker block(m_list);
    m_list->setRowCount(0);
    m_list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ScrollLine& l = rows[r].line;
        const QStringList cells{l.scrollType,
                                QString::number(l.scrollNo),
                                l.mType,
                                numberText(l.recNo),
                                l.acNo,
                                l.ano,
                                numberText(l.drAmt),
                                numberText(l.crAmt),
                                rows[r].name,
                                QString::number(l.rno)};
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    cmdTotal();
}

void frmScrollRegister::cmdTotal()
{
    guarded(m_session, kScreen, QStringLiteral("cmdTotal_Click"), [&] {
        const auto label = [this](const QString& name) { return findChild<QLabel*>(name); };
        for (int i = 0; i < 10; ++i) {
            label(arrayName("lblCr", i))->clear();
            label(arrayName("lblDr", i))->clear();
        }
        label(QStringLiteral("lblTotCr"))->clear();
        label(QStringLiteral("lblTotDr"))->clear();
        const QList<ScrollKindTotal> totals = ScrollDayTotals(m_session.db(), m_scrollDate);
        if (totals.isEmpty())
            return;
        double received = 0, paid = 0;
        for (const ScrollKindTotal& t : totals) {
            const int i = int(ScrollTotalKinds().indexOf(t.kind));
            if (i < 0)
                continue;  // a kind the panel does not show
            label(arrayName("lblCr", i))->setText(numberText(t.received));
            label(arrayName("lblDr", i))->setText(numberText(t.paid));
            received += t.received;
            paid += t.paid;
        }
        label(QStringLiteral("lblTotCr"))->setText(numberText(roundPaise(received)));
        label(QStringLiteral("lblTotDr"))->setText(numberText(roundPaise(paid)));
    });
}

void frmScrollRegister::chooseRow(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, 9) : nullptr;
    const qint64 rno = item ? item->text().toLongLong() : 0;
    if (rno <= 0)
        return;
    guarded(m_session, kScreen, QStringLiteral("Store"), [&] {
        const std::optional<ScrollLine> line = ReadScrollLine(m_session.db(), rno);
        if (!line) {
            Notice(m_session, kTitle, QStringLiteral("This scroll entry is no longer in the register."));
            return;
        }
        m_current = rno;
        showLine(*line);
    });
}

void frmScrollRegister::showLine(const ScrollLine& l)
{
    m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->setCurrentText(l.scrollType);
    setText("txtRec_No", numberText(l.recNo));
    setText("txtAcNo", l.acNo);
    setText("txtANO", l.ano);
    setText("txtScrollNo", QString::number(l.scrollNo));
    setText("dtpTranDate", l.tranDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->setCurrentText(l.mType);
    setText("txtDr_Amt", numberText(l.drAmt));
    setText("txtCr_Amt", numberText(l.crAmt));
    setText("txtDr_Ac", l.drAc);
    setText("txtCr_Ac", l.crAc);
    setText("txtNarration", l.narration);
    setText("txtRno", QString::number(l.rno));
    // The holder by kind, as the day list names it; an agent's line names the agent.
    if (!l.ano.isEmpty())
        setText("lblMName", m_session.db()
                                .scalar(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {l.ano})
                                .toString()
                                .trimmed());
    else if (!l.acNo.isEmpty())
        setText("lblMName", GetAccountName(m_session, l.acNo, l.mType).trimmed());
}

void frmScrollRegister::clearFields()
{
    m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->setCurrentText(QStringLiteral("Receive"));
    for (const char* name : {"txtRec_No", "txtScrollNo", "txtANO", "txtAcNo", "txtDr_Amt", "txtCr_Amt",
                             "txtNarration", "txtRno"})
        setText(name, QString());
    m_form->get<QLabel>(QStringLiteral("lblName"))->clear();
    m_form->get<QLabel>(QStringLiteral("lblFinalAmt"))->clear();
    // The debit head stays the cash head: every counter line passes through the cash.
    for (const char* gridName : {"MSFlexGrid2", "MSFlexGrid3"}) {
        auto* g = m_form->get<QTableWidget>(QString::fromLatin1(gridName));
        for (int r = 0; r < 10 && r < g->rowCount(); ++r)
            for (int c = 1; c <= 2; ++c)
                if (QTableWidgetItem* it = g->item(r, c))
                    it->setText(QString());
    }
}

void frmScrollRegister::cmdAdd()
{
    m_adding = true;
    clearFields();
    m_form->widget(QStringLiteral("cboScrollType"))->setFocus();
}

void frmScrollRegister::cmdCancel()
{
    clearFields();
    if (m_adding) {
        // Cancel ends the addition: nothing is left half-added.
        m_adding = false;
        return;
    }
    if (m_current <= 0)
        return;
    guarded(m_session, kScreen, QStringLiteral("Store"), [&] {
        if (const std::optional<ScrollLine> line = ReadScrollLine(m_session.db(), m_current))
            showLine(*line);
    });
}

ScrollLine frmScrollRegister::typedLine()
{
    ScrollLine l;
    const auto field = [this](const char* name) { return m_form->get<QLineEdit>(QString::fromLatin1(name)); };
    const auto whole = [&](const char* name, const QString& what) -> qint64 {
        const auto v = parseTypedInteger(text(name));
        if (!v)
            refuseField(m_session, field(name), QStringLiteral("Type the %1 as a whole number.").arg(what));
        return *v;
    };
    const auto amount = [&](const char* name, const QString& what) -> double {
        const auto v = parseTypedAmount(text(name));
        if (!v)
            refuseField(m_session, field(name),
                        QStringLiteral("Type the %1 as a number, such as 1500 or 1500.50.").arg(what));
        return *v;
    };
    l.rno = m_adding ? 0 : m_current;
    l.tranDate = m_scrollDate;
    if (const auto d = parseTypedDate(text("dtpTranDate")); d && d->isValid())
        l.tranDate = *d;
    l.scrollType = m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->currentText();
    l.scrollNo = whole("txtScrollNo", QStringLiteral("Scroll No"));
    l.recNo = double(whole("txtRec_No", QStringLiteral("Rec.No")));
    l.mType = m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->currentText();
    l.acNo = text("txtAcNo").trimmed();
    l.ano = text("txtANO").trimmed();
    l.drAmt = amount("txtDr_Amt", QStringLiteral("DR Amount"));
    l.crAmt = amount("txtCr_Amt", QStringLiteral("CR Amount"));
    l.crAc = text("txtCr_Ac").trimmed();
    l.drAc = text("txtDr_Ac").trimmed();
    l.narration = text("txtNarration").trimmed();
    return l;
}

void frmScrollRegister::cmdSave()
{
    guarded(m_session, kScreen, QStringLiteral("Update"), [&] {
        // Without Add, Save changes the line on screen; after a save or a
        // cancel the fields are empty and no line is written over.
        if (!m_adding && (m_current <= 0 || text("txtRno").trimmed().isEmpty())) {
            Notice(m_session, kTitle,
                   QStringLiteral("Choose a line of the day's list to change, or press Add for a new one."));
            return;
        }
        try {
            // The account and agent as they stand, completed as when the fields are left.
            completeAccount();
            completeAgent();
            const ScrollLine saved = SaveScrollLine(m_session, typedLine(), m_proposed);
            m_adding = false;
            m_current = saved.rno;
        } catch (const Refused&) {
            return;  // said why; the screen stays as it was
        }
        loadDayList();
        clearFields();
        m_form->widget(QStringLiteral("cmdAdd"))->setFocus();
    });
}

void frmScrollRegister::cmdRemove()
{
    guarded(m_session, kScreen, QStringLiteral("cmdRemove_Click"), [&] {
        const auto rno = parseTypedInteger(text("txtRno"));
        if (!rno || *rno <= 0) {
            Notice(m_session, kTitle, QStringLiteral("Choose the scroll entry to remove from the day's list."));
            return;
        }
        if (Notice(m_session, QStringLiteral("Message"), QStringLiteral("Are you Sure to Remove ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        try {
            RemoveScrollLine(m_session, *rno);
        } catch (const Refused&) {
            return;
        }
        if (m_current == *rno)
            m_current = 0;
        loadDayList();
        Notice(m_session, QString(), QStringLiteral("Record Deleted"), MessageIcon::None);
    });
}

void frmScrollRegister::completeAccount()
{
    auto* field = m_form->get<QLineEdit>(QStringLiteral("txtAcNo"));
    if (field->isReadOnly())
        return;
    // An empty number stays empty (a head line, an agent's hand-in): no
    // number is made up from the series letter alone.
    if (field->text().trimmed().isEmpty()) {
        if (!m_adding)
            setText("lblMName", QString());
        return;
    }
    const QString kind = m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->currentText();
    const QString number = CompleteScrollAccountNo(m_session, field->text());
    field->setText(number);
    if (number.size() != 6) {
        setText("lblMName", QString());
        return;  // refused by its length (message 2), or empty
    }
    setText("lblMName", GetAccountName(m_session, number, kind));
    bool shown = false;
    const double balance = ScrollAccountBalance(m_session, kind, number, m_scrollDate, &shown);
    if (shown)
        setText("lblBalance", numberText(balance));
}

void frmScrollRegister::completeAgent()
{
    auto* field = m_form->get<QLineEdit>(QStringLiteral("txtANO"));
    if (field->text().trimmed().isEmpty())
        return;
    const QString number = PadAccountNo(m_session, field->text(), 4);
    field->setText(number);
    setText("lblMName",
            m_session.db().scalar(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {number}).toString().trimmed());
}

void frmScrollRegister::offerInstalment()
{
    auto* field = m_form->get<QLineEdit>(QStringLiteral("txtCr_Amt"));
    const QString kind = m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->currentText();
    if (m_adding && kind == QLatin1String("LOAN") && field->isEnabled()) {
        // An amount the clerk typed stays.
        if (const std::optional<double> inst = ScrollLoanInstalment(m_session.db(), text("txtAcNo"))) {
            const QString offered = *inst == 0 ? QString() : numberText(*inst);
            if (ProposeInto(field, m_offeredInstalment, offered))
                m_offeredInstalment = offered;
        }
    }
    field->selectAll();
}

bool frmScrollRegister::savingLimitHolds()
{
    if (m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->currentText() != QLatin1String("SAVE")
        || m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->currentText() != QLatin1String("Payment"))
        return true;
    const auto amount = parseTypedAmount(text("txtDr_Amt"));
    const auto balance = parseTypedAmount(text("lblBalance"));
    return !amount || *amount <= balance.value_or(0);
}

void frmScrollRegister::switchAmounts()
{
    const QString type = m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->currentText();
    auto* cr = m_form->widget(QStringLiteral("txtCr_Amt"));
    auto* dr = m_form->widget(QStringLiteral("txtDr_Amt"));
    if (type == QLatin1String("Payment")) {
        cr->setEnabled(false);
        dr->setEnabled(true);
    } else if (type == QLatin1String("Receive")) {
        cr->setEnabled(true);
        dr->setEnabled(false);
    }
}

void frmScrollRegister::lookupKey(const QString& name)
{
    QString table, searchField, returnField;
    if (name == QLatin1String("txtCr_Ac")) {
        table = QStringLiteral("Acc_Mast");
        searchField = returnField = QStringLiteral("Name");
    } else if (name == QLatin1String("txtNarration")) {
        table = QStringLiteral("Co_NrMas");
        searchField = returnField = QStringLiteral("Name");
    } else if (name == QLatin1String("txtAcNo")) {
        const QString kind = m_form->get<QComboBox>(QStringLiteral("cboM_Type"))->currentText();
        if (kind == QLatin1String("OTHR")) {
            Notice(m_session, QString(), QStringLiteral("No help topic Found for this type of Transaction"),
                   MessageIcon::None);
            return;
        }
        const ScrollKind& k = scrollKind(kind);
        table = k.lookupTable;
        searchField = k.lookupField;
        returnField = k.lookupReturn;
    }
    if (table.isEmpty())
        return;
    auto* field = m_form->get<QLineEdit>(name);
    const QString typed = field->text();
    const QString chosen = ShowLookup(m_session, table, searchField, typed, returnField);
    if (chosen.isEmpty() || chosen == typed)
        return;
    field->setText(chosen);
    field->setCursorPosition(int(chosen.size()));
    field->deselect();
}

bool frmScrollRegister::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn) {
        if (name == QLatin1String("txtScrollNo")) {
            guarded(m_session, kScreen, QStringLiteral("txtScrollNo_GotFocus"), [&] {
                const auto next = NextScrollNo(m_session.db(),
                                               m_form->get<QComboBox>(QStringLiteral("cboScrollType"))->currentText(),
                                               m_scrollDate);
                if (ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtScrollNo")), QString::number(m_proposed),
                                QString::number(next)))
                    m_proposed = next;
            });
            // Selected once the click that gave the focus has placed its cursor.
            auto* e = m_form->get<QLineEdit>(name);
            e->selectAll();
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        } else if (name == QLatin1String("txtCr_Amt")) {
            guarded(m_session, kScreen, QStringLiteral("txtCr_Amt_GotFocus"), [&] { offerInstalment(); });
        } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        }
    } else if (event->type() == QEvent::FocusOut && !m_checking) {
        if (name == QLatin1String("cboScrollType")) {
            switchAmounts();
        } else if (name == QLatin1String("txtAcNo")) {
            guarded(m_session, kScreen, QStringLiteral("AcNo Validate"), [&] { completeAccount(); });
        } else if (name == QLatin1String("txtANO")) {
            guarded(m_session, kScreen, QStringLiteral("txtANO_LostFocus"), [&] { completeAgent(); });
        } else if (name == QLatin1String("txtDr_Amt") && !savingLimitHolds()) {
            // A saving payment above the balance keeps the focus in the amount.
            auto* field = m_form->get<QLineEdit>(name);
            KeepRefusedField(field, QApplication::focusWidget());
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookup = key->key() == Qt::Key_PageDown
            || (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier);
        if (lookup) {
            m_checking = true;
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { lookupKey(name); });
            m_checking = false;
            return true;
        }
        if (key->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
            if (auto* e = qobject_cast<QLineEdit*>(watched); e && ApplyGujaratiKey(m_session, *e, key->key()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmScrollRegister::lockRecord()
{
    m_form->setLocked(true);
}

void frmScrollRegister::unlockRecord()
{
    m_form->setLocked(false);
}

void frmScrollRegister::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    showLockUnlockMenu(this, m_form->isLocked(QStringLiteral("txtAcNo")), [this] { lockRecord(); },
                       [this] { unlockRecord(); }, event->globalPosition().toPoint());
    event->accept();
}

QWidget* openfrmScrollDate(Session& session, QWidget* parent)
{
    return new frmScrollDate(session, parent);
}

} // namespace kovira
