#include "finals/frmTrialTarijCommon.h"

#include "finals/FinalResultsPrint.h"
#include "finals/ProfitLossTransfer.h"
#include "finals/TrialTarij.h"
#include "core/Language.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "ledger/HeadBalance.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
// Twips in a pixel of the screen.
constexpr int kTwipsPerPixel = 15;

} // namespace

frmTrialTarijCommon::frmTrialTarijCommon(Session& session, QWidget* parent)
    : frmTrialTarijCommon(session, Variant{}, parent)
{
}

frmTrialTarijCommon::frmTrialTarijCommon(Session& session, const Variant& variant, QWidget* parent)
    : QWidget(parent), m_session(session), m_variant(variant)
{
    const QString kScreen = m_variant.name;
    m_form = screenForm(
        session, this, kScreen, m_variant.caption,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "UpTo Date", .label = "lblUpToDt", .sameRow = true},
            {.name = "cboShowType", .kind = FieldKind::Combo, .caption = "Show", .sameRow = true},
            {.name = "txtAcName", .kind = FieldKind::Text, .caption = "Cash A/c", .width = 50},
            {.name = "txtCashOp", .kind = FieldKind::Text, .caption = "Opening Cash", .width = 20, .sameRow = true},
            {.name = "txtCashCl", .kind = FieldKind::Text, .caption = "Closing Cash", .width = 20, .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
            {.name = "Label1", .kind = FieldKind::Label,
             .caption = "+ , - , * , / TaRa TaTKaLIK JvaB MELvo", .tag = "2"},
            {.name = "cmdYearEnd", .kind = FieldKind::Button, .caption = "YearEnd"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setFont(QFont(QStringLiteral("Arial"), 9));
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_showType = m_form->get<QComboBox>(QStringLiteral("cboShowType"));
    m_showType->addItems(statementTexts());
    m_showType->setCurrentIndex(-1);
    m_yearEnd = m_form->get<QPushButton>(QStringLiteral("cmdYearEnd"));
    m_yearEnd->setVisible(false);
    m_print = m_form->get<QPushButton>(QStringLiteral("cmdPrint"));
    m_print->setEnabled(false);
    auto* exit = m_form->get<QPushButton>(QStringLiteral("cmdExit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    m_form->setText(QStringLiteral("txtAcName"), QStringLiteral("Cash a/c"));
    // The cash figures stay empty until Show works them out: their captions
    // say what they are.
    // The hint is Gujarati in the Gujarati display font's letters: shown only
    // where that font is the screens' own.
    if (auto* hint = m_form->get<QLabel>(QStringLiteral("Label1"))) {
        ShowGujaratiCaption(session, hint, QStringLiteral("+ , - , * , / give the answer at once"), 12);
        hint->setVisible(session.isGujarati());
        // The hint is a line of its own under the statement: it runs across
        // the row rather than widening the column of the captions, which
        // would push the fields past a 1024-pixel screen.
        QGridLayout* body = m_form->body();
        if (const int at = body->indexOf(hint); at >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            body->getItemPosition(at, &row, &column, &rows, &columns);
            body->removeWidget(hint);
            body->addWidget(hint, row, 0, 1, -1);
        }
    }

    connect(m_showType, &QComboBox::activated, this, [this] { cboShowType_Click(); });
    // A From date the clerk typed carries the end of its financial year (the
    // working date when that comes first) into UpTo, unless UpTo was typed too: merely passing through From changes
    // nothing.
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpFrom")), &QLineEdit::textEdited, this,
            [this] { m_fromTyped = true; });
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpTo")), &QLineEdit::textEdited, this,
            [this] { m_toTyped = true; });
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpFrom")), &QLineEdit::editingFinished, this, [this] {
        if (m_fromTyped && !m_toTyped)
            dtpFrom_LostFocus();
        m_fromTyped = false;
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { gridDoubleClick(r, c); });
    connect(m_yearEnd, &QPushButton::clicked, this, [this] { cmdYearEnd_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });

    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] { loadCashHead(); });
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.toString(kDate));
    m_form->setText(QStringLiteral("dtpTo"), m_session.workingDay().toString(kDate));
    ApplyLanguage(session, *this);
    m_showType->setFont(QFont(QStringLiteral("Comic Sans MS"), 10));
    applyStatementLayout(m_statementGrid, Statement::TrialBalance, m_variant.twoSided);
    showStatement();
}

frmTrialTarijCommon::~frmTrialTarijCommon() = default;

void frmTrialTarijCommon::loadCashHead()
{
    const QVariant name =
        m_session.db().scalar(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'CASH' ORDER BY Name"));
    if (!name.isNull())
        m_form->setText(QStringLiteral("txtAcName"), name.toString());
}

bool frmTrialTarijCommon::readDates(QDate& from, QDate& to)
{
    for (const char* name : {"dtpFrom", "dtpTo"}) {
        const auto d = parseTypedDate(m_form->text(QString::fromLatin1(name)));
        if (!d || !d->isValid()) {
            Notice(m_session, QStringLiteral("Final Results"), QStringLiteral("Enter the date as dd/mm/yyyy."));
            m_form->widget(QString::fromLatin1(name))->setFocus();
            return false;
        }
        (name[3] == 'F' ? from : to) = *d;
    }
    return true;
}

void frmTrialTarijCommon::dtpFrom_LostFocus()
{
    const auto from = parseTypedDate(m_form->text(QStringLiteral("dtpFrom")));
    if (!from || !from->isValid())
        return;
    // The end of the From date's financial year, but never past the working
    // date: a month of this year is shown up to today's work, not to a year
    // end still to come.
    const int year = from->month() <= 3 ? from->year() : from->year() + 1;
    const QDate yearEnd(year, 3, 31);
    const QDate working = m_session.workingDay();
    const QDate upTo = working.isValid() && working < yearEnd && working >= *from ? working : yearEnd;
    m_form->setText(QStringLiteral("dtpTo"), upTo.toString(kDate));
}

double frmTrialTarijCommon::CashHeadBalance(const QDate& asOn)
{
    return -headBalance(m_session.db(), m_form->text(QStringLiteral("txtAcName")), asOn);
}

void frmTrialTarijCommon::CheckYearEndState(const QDate& to)
{
    if (to != m_session.FinYearEnd)
        return;
    m_yearEnd->setText(yearEndTransferMade(m_session.db(), to) ? QStringLiteral("Remove Year End")
                                                               : QStringLiteral("Year End"));
    m_yearEnd->setVisible(true);
}

QString frmTrialTarijCommon::sectionCaption(const QString& language, const char* key) const
{
    // The net lines' captions; where the language has none, the English one
    // (else the program's own) stands in.
    return LanguageCaptionIn(m_session, language, QString::fromLatin1(key),
                             qstrcmp(key, "lblNetProfit") == 0 ? QStringLiteral("Net Profit")
                                                               : QStringLiteral("Net Loss"))
        .text;
}

void frmTrialTarijCommon::cboShowType_Click()
{
    guarded(m_session, m_variant.name, QStringLiteral("cboShowType_Click"), [&] { loadStatement(); });
}

void frmTrialTarijCommon::loadStatement()
{
    m_statementLanguage = m_session.Language;
    m_statementGrid.setRowCount(1);
    m_statementGrid.setRowCount(500);
    m_yearEnd->setVisible(false);
    QDate from;
    QDate to;
    if (!readDates(from, to)) {
        showStatement();
        return;
    }
    m_from = from;
    m_to = to;
    m_form->setText(QStringLiteral("txtCashOp"), numberText(CashHeadBalance(from.addDays(-1))));
    m_form->setText(QStringLiteral("txtCashCl"), numberText(CashHeadBalance(to)));

    const Statement s = statementFromText(m_showType->currentText());
    m_statement = s;
    if (s == Statement::None) {
        showStatement();
        return;
    }
    if (s == Statement::ProfitAndLoss)
        CheckYearEndState(to);
    const QList<TrialTarijRow> rows = getTrialTarij(m_session.db(), from, to);
    StatementCaptions captions;
    captions.netProfit = sectionCaption(m_statementLanguage, "lblNetProfit");
    captions.netLoss = sectionCaption(m_statementLanguage, "lblNetLoss");
    const QString cashOp = m_form->text(QStringLiteral("txtCashOp"));
    const QString cashCl = m_form->text(QStringLiteral("txtCashCl"));
    switch (s) {
    case Statement::TrialBalance:
        captions.difference = differenceCaption(m_session.Language);
        loadTrialBalance(m_statementGrid, rows, captions, m_variant.twoSided);
        break;
    case Statement::Tarij:
        loadTarij(m_statementGrid, rows, cashOp, cashCl);
        break;
    case Statement::TrialBalanceTarij:
        loadTrialBalanceTarij(m_statementGrid, rows, cashOp, cashCl);
        break;
    case Statement::BalanceSheet:
        captions.difference = differenceCaption(m_statementLanguage);
        loadBalanceSheet(m_statementGrid, rows, captions, m_variant.twoSided);
        break;
    case Statement::ProfitAndLoss:
        loadProfitAndLoss(m_statementGrid, rows, captions, m_variant.twoSided);
        break;
    case Statement::None:
        break;
    }
    m_layout = s;
    m_print->setEnabled(true);
    showStatement();
}

void frmTrialTarijCommon::showStatement()
{
    const StatementGrid& g = m_statementGrid;
    const QList<int> widths = statementColumnWidths(m_layout, m_variant.twoSided);
    m_grid->clear();
    m_grid->setColumnCount(g.columnCount());
    m_grid->setRowCount(std::max(0, g.rowCount() - 1));
    QStringList headings;
    for (int c = 0; c < g.columnCount(); ++c)
        headings << g.text(0, c);
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < g.columnCount() && c < widths.size(); ++c)
        m_grid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    const bool gujaratiBody = m_statementLanguage == QLatin1String("Gujarati");
    const bool twoSided = isTwoSided(m_layout);
    for (int r = 1; r < g.rowCount(); ++r) {
        for (int c = 0; c < g.columnCount(); ++c) {
            const StatementCell* cell = g.cellAt(r, c);
            if (!cell || (cell->text.isEmpty() && !cell->bold))
                continue;
            auto* item = new QTableWidgetItem(cell->text);
            const bool nameColumn = c == 0 || (twoSided && c == twoSidedColumns(m_variant.twoSided).drName);
            if (!nameColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = gujaratiBody && nameColumn ? m_session.Font2 : m_grid->font();
            if (gujaratiBody && !nameColumn)
                f = m_session.Font1;
            f.setBold(cell->bold);
            item->setFont(f);
            if (cell->red)
                item->setForeground(QColor(255, 0, 0));
            m_grid->setItem(r - 1, c, item);
        }
    }
    if (m_layout == Statement::TrialBalanceTarij) {
        for (int r = 0; r < m_grid->rowCount(); ++r)
            for (int c = 1; c <= 4; ++c) {
                QTableWidgetItem* item = m_grid->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    m_grid->setItem(r, c, item);
                }
                item->setBackground(c <= 2 ? QColor(239, 218, 216) : QColor(233, 203, 201));
            }
    }
    m_grid->setShowGrid(!twoSided);
}

void frmTrialTarijCommon::openLedger(const QString& head)
{
    openHeadLedger(m_session, this, head, QStringLiteral("Final Results"));
}

void frmTrialTarijCommon::gridDoubleClick(int row, int column)
{
    guarded(m_session, m_variant.name, QStringLiteral("VSFlexGrid1_DblClick"), [&] {
        openLedger(drillDownHead(m_statementGrid, m_statement, row + 1, column, false, m_variant.twoSided));
    });
}

void frmTrialTarijCommon::gridKeyPress(QChar key)
{
    const int row = m_grid->currentRow() + 1;
    const int column = m_grid->currentColumn();
    guarded(m_session, m_variant.name, QStringLiteral("VSFlexGrid1_KeyPress"), [&] {
        if (key == QLatin1Char('\r')) {
            openLedger(drillDownHead(m_statementGrid, m_statement, row, column, true, m_variant.twoSided));
            return;
        }
        if (!m_variant.arithmeticKeys || QStringLiteral("+-*/").indexOf(key) < 0 || !isArithmeticColumn(column))
            return;
        const QString t = m_statementGrid.text(row, column);
        const QString title = QApplication::applicationName().isEmpty() ? QStringLiteral("Kovira")
                                                                        : QApplication::applicationName();
        InputRequest in;
        in.title = title;
        in.prompt = t + QStringLiteral("  ") + key;
        const QString answer = m_session.dlg().input(in);
        // The answer is read whole: "1,500" is not 1.
        const std::optional<double> typed = textNumber(answer);
        if (!typed)
            refuseWithNotice(m_session, title,
                             QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point, "
                                            "without commas.")
                                 .arg(answer));
        const double result = cellArithmetic(key, textNumber(t).value_or(0), *typed);
        Notice(m_session, title,
               t + QStringLiteral("  ") + key + QStringLiteral("  ") + answer + QStringLiteral("\r\n And ans is \r\n")
                   + numberText(result),
               MessageIcon::None);
    });
}

bool frmTrialTarijCommon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            gridKeyPress(QLatin1Char('\r'));
            return true;
        }
        const QString text = k->text();
        if (text.size() == 1 && QStringLiteral("+-*/").contains(text)) {
            gridKeyPress(text.at(0));
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("mnuLenguage"));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(QStringLiteral("English"), this, [this] { showInEnglish(); });
            menu->addAction(QStringLiteral("Gujarati"), this, [this] { showInGujarati(); });
            menu->popup(m->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTrialTarijCommon::showInEnglish()
{
    m_grid->setFont(QFont(QStringLiteral("Arial"), 9));
    cboShowType_Click();
}

void frmTrialTarijCommon::showInGujarati()
{
    guarded(m_session, m_variant.name, QStringLiteral("showInGujarati"), [&] {
        m_statementLanguage = QStringLiteral("Gujarati");
        showGujaratiNames(m_session.db(), m_statementGrid, m_statement,
                          sectionCaption(m_session.Language, "lblNetProfit"),
                          sectionCaption(QStringLiteral("Gujarati"), "lblNetProfit"),
                          sectionCaption(m_session.Language, "lblNetLoss"),
                          sectionCaption(QStringLiteral("Gujarati"), "lblNetLoss"), m_variant.twoSided);
        showStatement();
        for (int r = 0; r < m_grid->rowCount(); ++r)
            for (int c = 0; c < m_grid->columnCount(); ++c)
                if (QTableWidgetItem* item = m_grid->item(r, c)) {
                    QFont f = GujaratiDisplayFont(m_session, 12);
                    f.setBold(item->font().bold());
                    item->setFont(f);
                }
    });
}

void frmTrialTarijCommon::cmdYearEnd_Click()
{
    guarded(m_session, m_variant.name, QStringLiteral("cmdYearEnd_Click"), [&] {
        const bool removing = m_yearEnd->text() == QLatin1String("Remove Year End");
        const auto to = parseTypedDate(m_form->text(QStringLiteral("dtpTo")));
        if (Notice(m_session, QStringLiteral("Confirmation"),
                   removing ? QStringLiteral("Are you sure to Remove Year End Effect ?")
                            : QStringLiteral("Are you sure to Process for YEAR END ?"),
                   MessageIcon::Question, MessageButtons::YesNo)
            == Answer::Yes) {
            if (!to || !to->isValid()) {
                QDate f, t;
                readDates(f, t);
                return;
            }
            // The transfer is of the profit and loss on show: a To date
            // changed since then would close another period than the one
            // the clerk has seen.
            if (*to != m_to) {
                Notice(m_session, QStringLiteral("Year End"),
                       QStringLiteral("The UpTo Date has changed since the Profit & Loss was shown. Show it "
                                      "again before the year end."));
                return;
            }
            if (removing) {
                removeYearEndTransfer(m_session, *to);
                m_yearEnd->setText(QStringLiteral("Year End"));
            } else {
                makeYearEndTransfer(m_session, *to);
                m_yearEnd->setText(QStringLiteral("Remove Year End"));
            }
        }
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("Process OVER"), MessageIcon::Information);
    });
}

void frmTrialTarijCommon::cmdPrint_Click()
{
    guarded(m_session, m_variant.name, QStringLiteral("cmdPrint_Click"), [&] {
        QDate from;
        QDate to;
        if (!readDates(from, to))
            return;
        StatementPrintRequest request;
        request.statement = statementFromText(m_showType->currentText());
        request.grid = &m_statementGrid;
        request.twoSided = m_variant.twoSided;
        request.displayLanguage = m_statementLanguage;
        request.from = from;
        request.to = to;
        request.compInfo = m_session.settingsFile(QStringLiteral("CompInfo.ini"));
        if (request.statement == Statement::None)
            return;
        printStatement(m_session, request);
    });
}

QWidget* openfrmTrialTarijCommon(Session& session, QWidget* parent)
{
    return new frmTrialTarijCommon(session, parent);
}

} // namespace kovira
