#include "loans/frmPenultyRecovery.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranTypes.h"
#include "loans/QtReceiptLookupKeys.h"
#include "loans/QtTypedFigures.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPenultyRecovery");
const QString kCaption = QStringLiteral("Recovery Charge");
constexpr int kQuestionRoom = 560;  // px: a question's most width on one line
const QStringList kResults{"VSFlexGrid1", "optAll", "optDAll", "cmdSave", "cmdCancel", "Frame1"};

const QHash<QString, FieldLookup>& lookups()
{
    static const QHash<QString, FieldLookup> l{
        {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
        {QStringLiteral("txtNarration"), {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}},
    };
    return l;
}

} // namespace

frmPenultyRecovery::frmPenultyRecovery(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "cboProcessType", .kind = FieldKind::Combo, .caption = "Process Type", .label = "Label1"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "mskMonth", .kind = FieldKind::Text, .caption = "Month (mm/yyyy)", .width = 7,
             .label = "lblMonth"},
            {.name = "DTPicker1", .kind = FieldKind::Date,
             .caption = QStringLiteral("TaRIk SU`IMam HpTO Na AaVE TO RIKVRI CaJ\u00B7 CDaVVO."), .label = "Label2",
             .gujaratiCaption = true,
             .english = "Charge the recovery charge when the instalment has not come by this date."},
            {.name = "cboAdvIns", .kind = FieldKind::Combo,
             .caption = QStringLiteral("AEDVa\u2039S HpTa bRELa HOY, PRmTU CaLU MaSMam HpTO bREL Na HOY TO RIKVRI "
                                       "CaJ\u00B7 CDaVVO ?"),
             .label = "Label3", .gujaratiCaption = true,
             .english = "Charge it when instalments were paid in advance but none in the current month?"},
            {.name = "cbo50PerIns", .kind = FieldKind::Combo,
             .caption = QStringLiteral("HpTaNI RKM Na 50 % RKM bRELI cE RIKVRI CaJ\u00B7 CDaVVO ?"), .label = "Label4",
             .gujaratiCaption = true, .english = "Charge it when 50 % of the instalment amount is paid?"},
            {.name = "cboCurDue", .kind = FieldKind::Combo,
             .caption = QStringLiteral("CaLU MaSMam HpTO bREL HOY PRmTU HpTO DYU HOY TO RIKVRI CaJ\u00B7 CDaVVO ?"),
             .label = "Label5", .gujaratiCaption = true,
             .english = "Charge it when the current month's instalment is paid but instalments are due?"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "cboTranType", .kind = FieldKind::Combo, .caption = "Tran.Type", .label = "lblTranType"},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .label = "lblAcName"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 100,
             .label = "lblNarration"},
            {.name = "txtAmount", .kind = FieldKind::Text, .caption = "Amount", .width = 15, .label = "lblAmount"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
            {.name = "optAll", .kind = FieldKind::Option, .caption = "Select All", .code = "A"},
            {.name = "optDAll", .kind = FieldKind::Option, .caption = "De Select All", .code = "D", .sameRow = true},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 3},
            {.name = "txtTotalRecovery", .kind = FieldKind::Display, .caption = "Total Calculated", .label = "Label6",
             .in = "Frame1"},
            {.name = "txtSelectedRecovery", .kind = FieldKind::Display, .caption = "Total Selected", .label = "Label9",
             .in = "Frame1"},
            {.name = "txtNotSelectedRecovery", .kind = FieldKind::Display, .caption = "Not Selected",
             .label = "Label8", .in = "Frame1"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    // A question longer than its room wraps rather than widen the window past
    // the desk (in the display font the longest runs past a 1024 px desk on
    // one line); a shorter one stands on one line.
    for (const char* name : {"Label2", "Label3", "Label4", "Label5"}) {
        auto* question = m_form->get<QLabel>(QString::fromLatin1(name));
        question->setWordWrap(true);
        question->setMinimumWidth(std::min(question->fontMetrics().horizontalAdvance(question->text()) + 4,
                                           kQuestionRoom));
    }
    m_form->get<QComboBox>(QStringLiteral("cboProcessType"))->addItems(penaltyModeItems());
    m_form->get<QComboBox>(QStringLiteral("cboProcessType"))->setCurrentIndex(-1);
    for (const char* name : {"cboAdvIns", "cbo50PerIns", "cboCurDue"})
        m_form->get<QComboBox>(QString::fromLatin1(name))->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    m_form->proposeWorkingDate({QStringLiteral("DTPicker1")});
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    m_form->setText(QStringLiteral("mskMonth"), m_session.workingDay().toString(QStringLiteral("MM/yyyy")));
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboTranType"));
        SayWhereListIsFilled(types, MasterList::TranTypes);
        types->addItems(TranTypeNames(m_session.db(), QStringLiteral("LOAN")));
        auto* loans = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(loans, MasterList::LoanTypes);
        for (const LoanProduct& p : LoanProductList(m_session.db()))
            loans->addItem(p.name);
        loans->setCurrentIndex(-1);
    });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Y/N"), QStringLiteral("Lno"), QStringLiteral("Name"),
                                       QStringLiteral("Amount")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->installEventFilter(this);
    for (const char* name : {"txtDr_Ac", "txtNarration"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    showResults(false);

    const auto button = [this](const char* name, auto slot) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    button("cmdOK", [this] { cmdOK_Click(); });
    button("cmdSave", [this] { cmdSave_Click(); });
    button("cmdCancel", [this] { cmdCancel_Click(); });
    button("cmdExit", [this] {
        if (m_grid->isVisible())
            cmdCancel_Click();
        else
            screens::closeScreen(this);
    });
    connect(m_form->get<QRadioButton>(QStringLiteral("optAll")), &QRadioButton::clicked, this,
            [this] { markAll(true); });
    connect(m_form->get<QRadioButton>(QStringLiteral("optDAll")), &QRadioButton::clicked, this,
            [this] { markAll(false); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
}

frmPenultyRecovery::~frmPenultyRecovery() = default;

void frmPenultyRecovery::showResults(bool shown)
{
    for (const QString& name : kResults)
        if (QWidget* w = m_form->widget(name))
            w->setVisible(shown);
}

void frmPenultyRecovery::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const std::optional<QDate> month = penaltyMonth(m_form->text(QStringLiteral("mskMonth")));
        if (!month) {
            screens::tell(m_session,
                          QStringLiteral("\"%1\" is not a month. Type the month as mm/yyyy.")
                              .arg(m_form->text(QStringLiteral("mskMonth"))),
                          kCaption, MessageIcon::Warning);
            throw Refused(QStringLiteral("no month"));
        }
        const double amount =
            typedFigure(m_session, *m_form, QStringLiteral("txtAmount"), QStringLiteral("Amount"), kCaption);
        PenaltyRequest r;
        r.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        r.month = *month;
        r.paidUpTo = screens::typedDate(m_session, *m_form, QStringLiteral("DTPicker1"), kCaption);
        r.advanceIns = m_form->text(QStringLiteral("cboAdvIns")) == QLatin1String("Yes");
        r.halfIns = m_form->text(QStringLiteral("cbo50PerIns")) == QLatin1String("Yes");
        r.currentDue = m_form->text(QStringLiteral("cboCurDue")) == QLatin1String("Yes");
        r.mode = penaltyModeOf(m_form->text(QStringLiteral("cboProcessType")));
        r.amount = amount;
        m_lines = calcPenalties(m_session, r);
        m_month = *month;

        m_grid->setRowCount(int(m_lines.size()));
        for (int i = 0; i < m_lines.size(); ++i) {
            m_grid->setItem(i, 0, new QTableWidgetItem);
            m_grid->item(i, 0)->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(i, 1, new QTableWidgetItem(m_lines[i].lno));
            m_grid->setItem(i, 2, new QTableWidgetItem(m_lines[i].name));
            m_grid->setItem(i, 3, new QTableWidgetItem(numberText(m_lines[i].charge)));
        }
        showResults(true);
        showTotals();
        screens::tell(m_session, QStringLiteral("Process Over"), kCaption, MessageIcon::None);
    });
}

void frmPenultyRecovery::toggleMark(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    QTableWidgetItem* mark = m_grid->item(row, 0);
    mark->setText(mark->text() == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
    showTotals();
}

void frmPenultyRecovery::markAll(bool on)
{
    for (int r = 0; r < m_lines.size(); ++r)
        m_grid->item(r, 0)->setText(on ? QStringLiteral("Y") : QString());
    showTotals();
}

void frmPenultyRecovery::showTotals()
{
    double chosen = 0;
    double other = 0;
    for (int r = 0; r < m_lines.size(); ++r) {
        if (m_grid->item(r, 0)->text() == QLatin1String("Y"))
            chosen = roundPaise(chosen + m_lines[r].charge);
        else
            other = roundPaise(other + m_lines[r].charge);
    }
    m_form->setText(QStringLiteral("txtSelectedRecovery"), numberText(chosen));
    m_form->setText(QStringLiteral("txtNotSelectedRecovery"), numberText(other));
    m_form->setText(QStringLiteral("txtTotalRecovery"), numberText(roundPaise(chosen + other)));
}

void frmPenultyRecovery::cmdSave_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Save"), [&] {
        QList<PenaltyLine> chosen;
        for (int r = 0; r < m_lines.size(); ++r)
            if (m_grid->item(r, 0)->text() == QLatin1String("Y"))
                chosen << m_lines[r];
        if (chosen.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Mark the loans to charge (Y) first."), kCaption,
                          MessageIcon::Warning);
            throw Refused(QStringLiteral("nothing marked"));
        }
        const QString tranType = m_form->text(QStringLiteral("cboTranType")).trimmed();
        if (tranType.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Choose the transaction type of the charge."), kCaption,
                          MessageIcon::Warning);
            throw Refused(QStringLiteral("no type"));
        }
        const QDate tranDate = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        if (screens::tell(m_session, QStringLiteral("Are you sure to Process it ? "), QStringLiteral("Confirmation"),
                          MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            throw Refused(QStringLiteral("not confirmed"));
        const LoanChargeOutcome done = postLoanCharges(
            m_session, penaltyCharges(m_month, tranType, tranDate, m_form->text(QStringLiteral("txtDr_Ac")),
                                      m_form->text(QStringLiteral("txtNarration")), chosen));
        QString text = QStringLiteral("Process Over");
        if (done.leftOut > 0)
            text += QStringLiteral("\n%1 loan(s) already charged for the month are left out.").arg(done.leftOut);
        screens::tell(m_session, text, kCaption);
        showResults(false);
    });
}

void frmPenultyRecovery::cmdCancel_Click()
{
    showResults(false);
    m_lines.clear();
    m_grid->setRowCount(0);
}

bool frmPenultyRecovery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            toggleMark(m_grid->currentRow());
        else
            showTotals();
        return false;
    }
    if (auto* field = qobject_cast<QWidget*>(watched); field && watched != m_grid)
        if (receiptFieldKeys(m_session, *m_form, field, event, lookups()))
            return true;
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmPenultyRecovery(Session& session, QWidget* parent)
{
    return new frmPenultyRecovery(session, parent);
}

} // namespace kovira
