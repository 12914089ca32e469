#include "deposits/frmPipgTran.h"

#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "deposits/AgentFileImport.h"
#include "deposits/CollectionSheet.h"
#include "deposits/frmDailyDepoChecking.h"
#include "deposits/frmPipgTranAdvance.h"
#include "forms/Lookup.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "ledger/AccountNo.h"
#include "core/StringHelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPipgTran");
const QString kTitle = QStringLiteral("Daily Deposit Transaction");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
constexpr int kColumns = 11;

QString amountText(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

} // namespace

frmPipgTran::frmPipgTran(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtAno", .kind = FieldKind::Text, .caption = "Agent No", .width = 4, .tag = "1",
             .label = "lblAno"},
            {.name = "lblAName", .kind = FieldKind::Label, .tag = "2", .sameRow = true},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblTranDate"},
            {.name = "txtAgentAmt", .kind = FieldKind::Display, .caption = "Amt.Recd from Agent", .width = 15,
             .tag = "1", .label = "lblAgentAmt", .sameRow = true},
            {.name = "optPEN", .kind = FieldKind::Option, .caption = "PEN"},
            {.name = "optFloppy", .kind = FieldKind::Option, .caption = "FLOPPY", .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = kColumns},
            {.name = "txtTotAmt", .kind = FieldKind::Display, .caption = "Total", .width = 15, .tag = "1",
             .label = "lblTotAmt"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 3},
            {.name = "Label5", .kind = FieldKind::Label, .in = "Frame1"},
            {.name = "Label6", .kind = FieldKind::Label, .in = "Frame1"},
            {.name = "Label7", .kind = FieldKind::Label, .in = "Frame1"},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "Remove"},
            {.name = "cmdTotal", .kind = FieldKind::Button, .caption = "Show Total"},
            {.name = "cmdImport", .kind = FieldKind::Button, .caption = "Import"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
    m_form->get<QRadioButton>(QStringLiteral("optFloppy"))->setChecked(true);
    FormatSheetGrid();
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(kDateFormat));

    auto button = [this](const char* name, void (frmPipgTran::*handler)()) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    button("cmdLoad", &frmPipgTran::cmdLoad_Click);
    button("cmdSave", &frmPipgTran::cmdSave_Click);
    button("cmdRemove", &frmPipgTran::cmdRemove_Click);
    button("cmdTotal", &frmPipgTran::cmdTotal_Click);
    button("cmdImport", &frmPipgTran::cmdImport_Click);
    for (const char* name : {"cmdCancel", "cmdExit"})
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, [this] { close(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { cellMoved(); });
    m_amounts = new KeyedAmounts(session, m_grid, this, {ColCr, ColDr}, [this](int row, int column) {
        return QStringLiteral("Account %1, %2").arg(cell(row, ColNum).trimmed(), column == ColCr ? QStringLiteral("Cr.Amt")
                                                                                             : QStringLiteral("Dr.Amt"));
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColNum)
            openLedger(row);
    });
    for (const char* name : {"txtAno", "dtpTranDate"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    m_grid->installEventFilter(this);
    ApplyLanguage(session, *this);
    // The headings after the captions: a heading the language file does not
    // name keeps its English text.
    FormatSheetGrid();
}

frmPipgTran::~frmPipgTran()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
    m_grid->disconnect(this);
}

void frmPipgTran::FormatSheetGrid()
{
    m_grid->setColumnCount(kColumns);
    QStringList headings{QStringLiteral("Name"), QStringLiteral("Daily Amt"), QStringLiteral("Num"),
                         QStringLiteral("Cr.Amt"), QStringLiteral("Dr.Amt"), QString(), QString(),
                         QStringLiteral("Month.Tot"), QStringLiteral("Cu.Bal."), QStringLiteral("Vno"), QString()};
    SetColumnHeadings(m_session, *m_grid, headings);
    m_grid->horizontalHeader()->setVisible(true);
    QFont heading(QStringLiteral("Arial"), 8);
    for (int c = 0; c <= ColVno; ++c) {
        if (QTableWidgetItem* h = m_grid->horizontalHeaderItem(c)) {
            h->setFont(heading);
            h->setForeground(QColor(0, 0, 255));
            h->setTextAlignment(Qt::AlignCenter);
        }
    }
    // Twips at 15 a pixel.
    const int widths[kColumns] = {2800, 850, 1350, 1050, 1050, 0, 0, 1050, 1050, 650, 0};
    for (int c = 0; c < kColumns; ++c) {
        if (widths[c] == 0)
            m_grid->setColumnHidden(c, true);
        else
            m_grid->setColumnWidth(c, widths[c] / 15);
    }
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setMinimumWidth(9900 / 15 + 30);
    m_grid->setMinimumHeight(300);
}

QString frmPipgTran::cell(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

void frmPipgTran::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = m_grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (column != ColName)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
    }
    item->setText(text);
}

QDate frmPipgTran::sheetDate() const
{
    return parseTypedDate(m_form->text(QStringLiteral("dtpTranDate"))).value_or(QDate());
}

void frmPipgTran::cmdLoad_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdLoad_Click"), [&] {
        const QDate date = sheetDate();
        if (!date.isValid()) {
            Notice(m_session, kTitle, QStringLiteral("Type the date of the collection as dd/mm/yyyy."));
            return;
        }
        const QList<SheetLine> lines =
            LoadCollectionSheet(m_session, m_form->text(QStringLiteral("txtAno")).trimmed(), date);
        m_filling = true;
        m_grid->clearContents();
        // Two empty rows follow the last line.
        m_grid->setRowCount(int(lines.size()) + 2);
        for (int r = 0; r < m_grid->rowCount(); ++r)
            for (int c = 0; c < kColumns; ++c)
                setCell(r, c, QString());
        for (int r = 0; r < lines.size(); ++r) {
            const SheetLine& l = lines[r];
            setCell(r, ColName, l.name);
            setCell(r, ColDailyAmt, l.dailyAmt);
            setCell(r, ColNum, l.num);
            setCell(r, ColCr, l.crAmt != 0 ? numberText(l.crAmt) : QString());
            setCell(r, ColDr, l.drAmt != 0 ? numberText(l.drAmt) : QString());
            setCell(r, ColMonthTot, amountText(l.monthTotal));
            setCell(r, ColBalance, amountText(l.balance));
            setCell(r, ColVno, l.recNo != 0 ? numberText(l.recNo) : QString());
            setCell(r, ColClosed, l.closed.isValid() ? l.closed.toString(kDateFormat) : QString());
            if (l.closed.isValid())
                for (int c : {ColCr, ColDr})
                    m_grid->item(r, c)->setBackground(palette().color(QPalette::Window));
        }
        m_filling = false;
        m_form->setText(QStringLiteral("txtTotAmt"), numberText(sheetTotal()));
        if (m_grid->rowCount() > 0)
            m_grid->setCurrentCell(0, ColCr);
        m_amounts->entered();
        m_typed = false;
    });
}

double frmPipgTran::sheetTotal() const
{
    double total = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        total += parseTypedAmount(cell(r, ColCr)).value_or(0);
    return roundPaise(total);
}

bool frmPipgTran::save(bool tell)
{
    return guarded(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        const QDate date = sheetDate();
        QList<SheetAmount> amounts;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QString num = cell(r, ColNum).trimmed();
            SheetAmount a;
            a.num = num;
            for (const auto& [column, target] : {std::pair{int(ColCr), &a.crAmt}, std::pair{int(ColDr), &a.drAmt}}) {
                const QString typed = cell(r, column).trimmed();
                const auto v = parseTypedAmount(typed);
                if (!v)
                    refuseWithNotice(m_session, kTitle,
                                     QStringLiteral("\"%1\" of account %2 %3 Nothing was saved.")
                                         .arg(typed, num, typedAmountRefusal(typed)));
                *target = *v;
            }
            a.recNo = parseTypedAmount(cell(r, ColVno)).value_or(0);
            if (num.isEmpty()) {
                if (a.crAmt != 0 || a.drAmt != 0)
                    refuseWithNotice(m_session, kTitle,
                                     QStringLiteral("A line without an account number holds an amount; nothing was "
                                                    "saved."));
                continue;
            }
            amounts << a;
        }
        const QString ano = PadAccountNo(m_session, m_form->text(QStringLiteral("txtAno")), 4);
        m_form->setText(QStringLiteral("txtAno"), ano);
        const QString name = AgentName(m_session.db(), ano).value_or(QString());
        const double total = SaveCollectionSheet(m_session, ano, name, date, amounts);
        if (tell)
            Notice(m_session, kTitle, CollectionSheetSavedText(m_session, total), MessageIcon::Information);
    });
}

void frmPipgTran::cmdSave_Click()
{
    save(true);
}

void frmPipgTran::cmdRemove_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdRemove_Click"), [&] {
        if (ShowMessage(m_session, 13, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1)
            return;
        RemoveCollectionSheet(m_session, m_form->text(QStringLiteral("txtAno")).trimmed(), sheetDate());
    });
    cmdLoad_Click();
}

void frmPipgTran::cmdTotal_Click()
{
    double total = 0;
    int received = 0;
    int notReceived = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const double amount = parseTypedAmount(cell(r, ColCr)).value_or(0);
        total += amount;
        if (cell(r, ColNum).isEmpty())
            continue;
        if (amount > 0)
            ++received;
        else
            ++notReceived;
    }
    const QString text = QStringLiteral("Total for this agent is : %1\n\nAmount Received in total a/cs : %2\n"
                                        "Amount not Received in a/cs : %3\n\nTotal no of A/cs : %4")
                             .arg(numberText(roundPaise(total)))
                             .arg(received)
                             .arg(notReceived)
                             .arg(received + notReceived);
    Notice(m_session, QStringLiteral("Totaling"), text, MessageIcon::Information);
}

void frmPipgTran::cmdImport_Click()
{
    QWidget* frame = m_form->widget(QStringLiteral("Frame1"));
    const bool pen = m_form->get<QRadioButton>(QStringLiteral("optPEN"))->isChecked();
    const QString ano = m_form->text(QStringLiteral("txtAno")).trimmed();
    const QDate date = sheetDate();
    AgentImportOutcome outcome = AgentImportOutcome::Stopped;
    guarded(m_session, kScreen, QStringLiteral("Store"), [&] {
        frame->setVisible(true);
        setEnabled(false);
        const auto progress = [this](const QString& num, const QString& name, const QString& amount) {
            m_form->setText(QStringLiteral("Label5"), num);
            m_form->setText(QStringLiteral("Label6"), name);
            m_form->setText(QStringLiteral("Label7"), amount);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        outcome = ImportAgentFile(m_session, ano, date, pen ? AgentFileSource::Pen : AgentFileSource::Floppy,
                                  progress);
    });
    setEnabled(true);
    frame->setVisible(false);
    if (outcome == AgentImportOutcome::Stopped)
        return;
    // The sheet as it now stands, its totals, and the end of the save that
    // took the file's rows in.
    cmdLoad_Click();
    cmdTotal_Click();
    Notice(m_session, kTitle, CollectionSheetSavedText(m_session, sheetTotal()), MessageIcon::Information);
}

bool frmPipgTran::editable(int row, int column) const
{
    return (column == ColCr || column == ColDr) && !cell(row, ColDailyAmt).isEmpty() && cell(row, ColClosed).isEmpty();
}

// The sheet's own keys: an amount is typed into its cell key by key (the
// first key on a cell entered replaces it), Backspace takes the last character,
// Enter moves down a line, Insert opens the month check and Ctrl+M the
// month posting of the line's account.
bool frmPipgTran::gridKey(QKeyEvent* k)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (row >= 0 && row + 1 < m_grid->rowCount()) {
            m_grid->setCurrentCell(row + 1, qMax(column, 0));
            m_grid->scrollToItem(m_grid->item(row + 1, qMax(column, 0)));
        }
        return true;
    }
    if (k->key() == Qt::Key_Insert && row >= 0 && mods == Qt::NoModifier) {
        openMonthCheck(row);
        return true;
    }
    if (k->key() == Qt::Key_M && mods == Qt::ControlModifier && row >= 0) {
        openMonthPosting(row);
        return true;
    }
    // An amount cell takes what the clerk types whole, or says why not;
    // nothing types into a cell that takes no amount.
    const bool typing = k->key() == Qt::Key_Backspace || (!k->text().isEmpty() && k->text().at(0).isPrint()
                                                          && (mods & ~Qt::ShiftModifier) == Qt::NoModifier);
    if (!typing)
        return false;
    if (k->key() == Qt::Key_Space)
        return true;
    if (const auto text = m_amounts->afterKey(k, row >= 0 && editable(row, column))) {
        setCell(row, column, *text);
        m_typed = true;
    }
    return true;
}

void frmPipgTran::cellMoved()
{
    if (m_filling)
        return;
    if (m_typed)
        m_form->setText(QStringLiteral("txtTotAmt"), numberText(sheetTotal()));
    m_typed = false;
}

void frmPipgTran::agentLeft()
{
    guarded(m_session, kScreen, QStringLiteral("txtAno_Validate"), [&] {
        const QString typed = m_form->text(QStringLiteral("txtAno"));
        if (typed.trimmed().isEmpty())
            return;
        const QString ano = PadAccountNo(m_session, typed, 4);
        m_form->setText(QStringLiteral("txtAno"), ano);
        if (const auto name = AgentName(m_session.db(), ano))
            m_form->setText(QStringLiteral("lblAName"), *name);
    });
}

bool frmPipgTran::dateLeft()
{
    bool fine = true;
    guarded(m_session, kScreen, QStringLiteral("dtpTranDate_LostFocus"), [&] {
        const QDate date = sheetDate();
        if (!date.isValid())
            return;
        if (m_session.WorkingDate.isValid() && date > m_session.WorkingDate) {
            ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
            fine = false;
            return;
        }
        m_form->setText(QStringLiteral("txtAgentAmt"),
                        numberText(AgentScrollAmount(m_session.db(), m_form->text(QStringLiteral("txtAno")).trimmed(),
                                                     date)));
    });
    return fine;
}

void frmPipgTran::openLedger(int row)
{
    const QString num = cell(row, ColNum).trimmed();
    if (num.isEmpty())
        return;
    guarded(m_session, kScreen, QStringLiteral("MSFlexGrid1_DblClick"), [&] {
        AccountLedgerRequest request;
        request.Gtp = QStringLiteral("PIPG");
        request.Tab_Name = QStringLiteral("PIPDAMAS");
        request.Ser_fild = QStringLiteral("NAME");
        request.Ret_fild = QStringLiteral("NUM");
        request.accountLabel = LanguageCaption(m_session, QStringLiteral("lblNum")).text;
        request.acNo = num;
        if (QWidget* ledger = openAccountLedger(m_session, this, request))
            ledger->setWindowTitle(QStringLiteral("Daily Saving Ledger : ") + num);
    });
}

void frmPipgTran::openMonthCheck(int row)
{
    const QString num = cell(row, ColNum).trimmed();
    const QDate date = sheetDate();
    if (num.isEmpty() || !date.isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("MSFlexGrid1_KeyUp"), [&] {
        auto screen = std::make_unique<frmDailyDepoChecking>(m_session, num, QDate(date.year(), date.month(), 1),
                                                             MonthEndDate(date));
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        m_session.dlg().showModal(screen.get());
    });
}

void frmPipgTran::openMonthPosting(int row)
{
    const QString num = cell(row, ColNum).trimmed();
    const QDate date = sheetDate();
    if (num.isEmpty() || !date.isValid())
        return;
    guarded(m_session, kScreen, QStringLiteral("MSFlexGrid1_KeyUp"), [&] {
        auto screen = std::make_unique<frmPipgTranAdvance>(m_session, num,
                                                           m_form->text(QStringLiteral("txtAno")).trimmed(), date);
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        m_session.dlg().showModal(screen.get());
    });
}

bool frmPipgTran::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_A && mods == Qt::ControlModifier) {
            cmdTotal_Click();
            return true;
        }
        if (watched == m_grid)
            return gridKey(k);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        QString result;
        if (edit && watched->objectName() == QLatin1String("txtAno")
            && ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                result = ShowLookup(m_session, QStringLiteral("Pipagent"), QStringLiteral("AName"), edit->text(),
                                    QStringLiteral("Ano"));
            });
        } else if (edit && mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A
                   && k->key() <= Qt::Key_Z) {
            result = AddGujaratiKey(m_session, edit->text(), k->key());
        } else {
            return false;
        }
        if (!result.isEmpty()) {
            edit->setText(result);
            edit->setCursorPosition(int(result.size()));
        }
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            e->selectAll();
    }
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched->objectName() == QLatin1String("txtAno")) {
            agentLeft();
        } else if (watched->objectName() == QLatin1String("dtpTranDate")) {
            QWidget* next = QApplication::focusWidget();
            const bool leaving = next == m_form->widget(QStringLiteral("cmdCancel"))
                                 || next == m_form->widget(QStringLiteral("cmdExit"));
            if (!leaving && !dateLeft()) {
                auto* w = qobject_cast<QWidget*>(watched);
                QMetaObject::invokeMethod(w, [w] { w->setFocus(); }, Qt::QueuedConnection);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmPipgTran(Session& session, QWidget* parent)
{
    return new frmPipgTran(session, parent);
}

} // namespace kovira
