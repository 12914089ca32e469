#include "loans/frmJaminInDetail.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormControls.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountNo.h"
#include "loans/GuarantorExposure.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmJaminInDetail");
const QString kTitle = QStringLiteral("Jamin In Detail");

struct GridColumn {
    const char* key;
    const char* heading;  // when the language settings have no text for the key
    int twips;
};

const GridColumn kGuaranteed[] = {
    {"lblLno", "Loan No", 1150},         {"lblMno", "Member No", 1150},     {"lblName", "Name", 3350},
    {"lblLoanAmt", "Loan Amt", 1250},    {"lblInstAmt", "Inst. Amt", 1250}, {"lblCu_Baldue", "Balance", 1250},
    {"lbinstDue", "Inst. Due", 1250},    {"lblDate", "Date", 1250},
};
const GridColumn kOwn[] = {
    {"lblLno", "Loan No", 1150},     {"lblLoanAmt", "Loan Amt", 1250},  {"lblInstAmt", "Inst. Amt", 1250},
    {"lblCu_Baldue", "Balance", 1250}, {"lblinstDue", "Inst. Due", 1250}, {"lblJamin1", "Jamin 1", 3350},
    {"lblJamin2", "Jamin 2", 3350},  {"lblDate", "Date", 1250},
};
const int kGuaranteedRows = 6;  // blank rows under the heading at first
const int kOwnRows = 5;

QString cellText(const QVariant& v, bool zeroWhenEmpty)
{
    if (v.isNull())
        return zeroWhenEmpty ? QStringLiteral("0") : QString();
    return numberText(v.toDouble());
}

void setCell(QTableWidget* grid, int row, int col, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, col, item);
}

} // namespace

frmJaminInDetail::frmJaminInDetail(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .tag = "1",
             .label = "lblMno"},
            {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .width = 50, .tag = "2",
             .label = "lblName"},
            {.name = "txtOid1", .kind = FieldKind::Text, .caption = "Office ID", .width = 3, .tag = "1",
             .label = "lblID"},
            {.name = "txtOid2", .kind = FieldKind::Text, .width = 3, .tag = "1", .sameRow = true},
            {.name = "txtEmpNo", .kind = FieldKind::Text, .caption = "Emp. No", .width = 10, .tag = "1", .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 8},
            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 8},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    move(0, 0);
    m_guaranteed = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_own = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    ApplyLanguage(session, *this);
    SetGridLayout();

    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] {
        if (auto* w = parentWidget(); w && w->inherits("QMdiSubWindow"))
            w->close();
        else
            close();
    });
    connect(m_guaranteed, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openBorrower(row); });
    m_form->widget(QStringLiteral("txtMno"))->installEventFilter(this);
}

frmJaminInDetail::~frmJaminInDetail()
{
    if (QWidget* w = m_form->widget(QStringLiteral("txtMno")))
        w->removeEventFilter(this);
}

void frmJaminInDetail::SetGridLayout()
{
    const QString section = m_session.Language;
    auto layoutGrid = [&](QTableWidget* grid, const GridColumn* columns, int rows, const QColor& colour) {
        int width = 0;
        for (int c = 0; c < 8; ++c) {
            width += columns[c].twips / 15;
            SetHeading(m_session, *grid, c,
                       LanguageCaptionIn(m_session, section, QString::fromLatin1(columns[c].key),
                                         QString::fromLatin1(columns[c].heading)));
            grid->setColumnWidth(c, columns[c].twips / 15);
        }
        grid->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { color: %1; }").arg(colour.name()));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setRowCount(rows);
        // As high as its heading and its first blank rows in the desk's font
        // (the display font's rows are taller); a longer list scrolls.
        const int frame = 2 * grid->frameWidth();
        grid->setMinimumSize(width + 30, grid->horizontalHeader()->sizeHint().height()
                                             + rows * grid->verticalHeader()->defaultSectionSize() + frame);
    };
    layoutGrid(m_guaranteed, kGuaranteed, kGuaranteedRows, Qt::blue);
    layoutGrid(m_own, kOwn, kOwnRows, Qt::red);
}

void frmJaminInDetail::setMemberNo(const QString& mno)
{
    m_memberNo = mno;
    m_form->setText(QStringLiteral("txtMno"), mno);
    if (!mno.trimmed().isEmpty())
        ShowJaminDetail();
}

// The lists are as at the working date.
void frmJaminInDetail::ShowJaminDetail()
{
    guarded(m_session, kScreen, QStringLiteral("ShowJaminDetail"), [&] {
        const QString m = m_form->text(QStringLiteral("txtMno")).trimmed();
        m_guaranteed->clearContents();
        m_guaranteed->setRowCount(kGuaranteedRows);
        m_own->clearContents();
        m_own->setRowCount(kOwnRows);

        QSqlQuery q = m_session.db().query(
            QStringLiteral("SELECT OID1, OID2, EmpNo, Name FROM MMMember WHERE Mno = ?"), {m});
        if (q.next()) {
            auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString().trimmed(); };
            m_form->setText(QStringLiteral("txtOid1"), text(0));
            m_form->setText(QStringLiteral("txtOid2"), text(1));
            m_form->setText(QStringLiteral("txtEmpNo"), text(2));
            m_form->setText(QStringLiteral("txtName"), text(3));
        }
        setWindowTitle(QStringLiteral("Jamin In Detail for Member ") + m);
        const QDate asOn = m_session.workingDay();
        const QString dateFormat = QStringLiteral("dd/MM/yyyy");

        const QList<ExposureLine> guaranteed = GuaranteedLoans(m_session, m, asOn);
        m_guaranteed->setRowCount(qMax(kGuaranteedRows, int(guaranteed.size()) + 1));
        for (int r = 0; r < guaranteed.size(); ++r) {
            const ExposureLine& l = guaranteed[r];
            setCell(m_guaranteed, r, 0, l.lno);
            setCell(m_guaranteed, r, 1, l.mno);
            setCell(m_guaranteed, r, 2, l.name);
            setCell(m_guaranteed, r, 3, cellText(l.loanAmt, true));
            setCell(m_guaranteed, r, 4, cellText(l.instAmt, true));
            setCell(m_guaranteed, r, 5, numberText(l.balance));
            setCell(m_guaranteed, r, 6, numberText(l.overdue));
            setCell(m_guaranteed, r, 7, l.secDate.isValid() ? l.secDate.toString(dateFormat) : QString());
        }
        const QList<ExposureLine> own = OwnLoans(m_session, m, asOn);
        m_own->setRowCount(qMax(kOwnRows, int(own.size()) + 1));
        for (int r = 0; r < own.size(); ++r) {
            const ExposureLine& l = own[r];
            setCell(m_own, r, 0, l.lno);
            setCell(m_own, r, 1, cellText(l.loanAmt, false));
            setCell(m_own, r, 2, cellText(l.instAmt, false));
            setCell(m_own, r, 3, numberText(l.balance));
            setCell(m_own, r, 4, numberText(l.overdue));
            setCell(m_own, r, 5, l.jamin1Name);
            setCell(m_own, r, 6, l.jamin2Name);
            setCell(m_own, r, 7, l.secDate.isValid() ? l.secDate.toString(dateFormat) : QString());
        }
    });
}

void frmJaminInDetail::cmdShow_Click()
{
    if (memberCheck())
        ShowJaminDetail();
}

// The member to show: padded; one the register does not hold (message 16),
// or a closed member, is refused.
bool frmJaminInDetail::memberCheck()
{
    auto* e = m_form->get<QLineEdit>(QStringLiteral("txtMno"));
    if (e->text().trimmed().isEmpty())
        return false;
    bool fine = false;
    guarded(m_session, kScreen, QStringLiteral("Mno Validate"), [&] {
        const QString mno = PadAccountNo(m_session, e->text(), 6);
        if (mno.size() != 6)
            return;
        e->setText(mno);
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT cl_Dt FROM MMMember WHERE Mno = ?"), {mno});
        if (!q.next()) {
            ShowMessage(m_session, 16, MsgOk, QString(), MsgCrit);
            return;
        }
        if (!q.value(0).isNull()) {
            Notice(m_session, QStringLiteral("Information"), QStringLiteral("Member Closed"), MessageIcon::Critical);
            return;
        }
        fine = true;
    });
    return fine;
}

void frmJaminInDetail::openBorrower(int row)
{
    const QTableWidgetItem* item = m_guaranteed->item(row, 1);
    if (!item || item->text().trimmed().isEmpty())
        return;
    auto* other = qobject_cast<frmJaminInDetail*>(
        openScreen(this, kScreen, [this] { return new frmJaminInDetail(m_session); }));
    if (other)
        other->setMemberNo(item->text().trimmed());
}

bool frmJaminInDetail::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e || e->objectName() != QLatin1String("txtMno"))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Alt with a letter types nothing of its own: its release gives the Gujarati character.
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Space && k->modifiers() == Qt::ControlModifier) || k->key() == Qt::Key_PageDown) {
            guarded(m_session, kScreen, QStringLiteral("Form Help"), [&] {
                const QString chosen = ShowLookup(m_session, QStringLiteral("MMMember"), QStringLiteral("Name"),
                                                  e->text(), QStringLiteral("Mno"));
                if (!chosen.isEmpty()) {
                    e->setText(chosen);
                    e->setCursorPosition(int(chosen.size()));
                }
            });
        } else if ((k->modifiers() & Qt::ControlModifier) && (k->modifiers() & Qt::AltModifier)
                   && !(k->modifiers() & Qt::ShiftModifier)) {
            guarded(m_session, kScreen, QStringLiteral("Form Help"), [&] { ApplyGujaratiKey(m_session, *e, k->key()); });
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        QWidget* next = QApplication::focusWidget();
        // Exit does not check; Show checks the number itself.
        if (next != m_form->widget(QStringLiteral("cmdExit")) && next != m_form->widget(QStringLiteral("cmdShow"))
            && !memberCheck())
            KeepRefusedField(e, QApplication::focusWidget());
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmJaminInDetail(Session& session, QWidget* parent)
{
    return new frmJaminInDetail(session, parent);
}

} // namespace kovira
