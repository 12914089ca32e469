#include "books/frmBankLedger.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtLanguage.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountLookups.h"
#include "ledger/LedgerRows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBankLedger");

} // namespace

frmBankLedger::frmBankLedger(Session& session, QWidget* parent) : QtLedgerScreen(session, parent)
{
    buildForm(kScreen, QStringLiteral("Bank Ledger"),
              {
                  {.name = "txtAcName", .kind = FieldKind::Combo, .caption = "Cash A/c", .tag = "2",
                   .label = "lblCashAc"},
                  {.name = "fraPeriod", .kind = FieldKind::Frame},
                  {.name = "lvwDayBook", .kind = FieldKind::Grid, .width = 5},
                  {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go"},
                  {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
              },
              QStringLiteral("fraPeriod"));
    m_head = m_form->get<QComboBox>(QStringLiteral("txtAcName"));
    SayWhereListIsFilled(m_head, MasterList::BankHeads);
    m_head->setEditable(false);
    m_head->installEventFilter(this);

    m_from->installEventFilter(this);
    m_to->installEventFilter(this);

    m_list = m_form->get<QTableWidget>(QStringLiteral("lvwDayBook"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {1450, 3400, 2000, 2000, 2000};
    for (int c = 0; c < 5; ++c)
        m_list->setColumnWidth(c, widths[c] / 15);

    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });

    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        loadHeads();
        ApplyLanguage(session, *this);
        // In English the list keeps its design headings and font.
        m_list->setHorizontalHeaderLabels({"Date", "Perticulars", "Dr.Amt", "Cr.Amt", "Balance"});
        if (!session.isEnglish()) {
            const QString fontName = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontName"));
            const double size = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontSize")).toDouble();
            QFont font(fontName);
            if (size > 0)
                font.setPointSizeF(size);
            m_list->setFont(font);
            const char* const keys[] = {"lblDate", "lblDescription", "lblDr_Amt", "lblCr_Amt", "lblBalance"};
            for (int c = 0; c < 5; ++c)
                SetHeading(session, *m_list, c, LanguageCaption(session, QString::fromLatin1(keys[c])));
        }
    });
}

frmBankLedger::~frmBankLedger() = default;

void frmBankLedger::loadHeads()
{
    m_head->clear();
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'BANK' ORDER BY Name"));
    while (q.next())
        m_head->addItem(q.value(0).toString());
    m_head->setCurrentIndex(-1);
}

void frmBankLedger::setGtp(const QString& gtp)
{
    m_gtp = gtp;
    if (gtp == QLatin1String("G")) {
        setWindowTitle(QStringLiteral("General Ledger"));
        // The language file's caption, or the English one while it has none.
        const LanguageText label = LanguageCaption(m_session, QStringLiteral("lblAcName"), QStringLiteral("A/c Name"));
        auto* caption = m_form->get<QLabel>(QStringLiteral("lblCashAc"));
        caption->setText(label.text);
        if (label.english)
            caption->setFont(EnglishCaptionFont(m_session, caption->font()));
    }
}

void frmBankLedger::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("View Command"), [&] {
        if (!periodAccepted())
            return;
        const QDate from = m_from->date();
        const QDate to = m_to->date();
        const QString head = m_head->currentText();
        m_shownHead = head;
        m_shownFrom = from;
        m_shownTo = to;
        const QList<BankLedgerEntry> entries = bankLedgerEntries(m_session.db(), head.trimmed(), from, to);
        m_ledger = bankLedgerLines(m_session, GetOpeningBalance(), entries, from, to,
                                   [this](const QString& oid) { return GetOfficeName(m_session, oid); });
        FillBankLedgerList();
    });
}

double frmBankLedger::GetOpeningBalance() const
{
    return ledgerOpeningBalance(m_session.db(), kHeadLedger, m_shownHead, m_shownFrom);
}

void frmBankLedger::FillBankLedgerList()
{
    m_list->setRowCount(0);
    m_list->setRowCount(int(m_ledger.lines.size()));
    for (int r = 0; r < m_ledger.lines.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(m_ledger.lines[r].value(c));
            if (c == 1 && m_ledger.englishParticulars.contains(r))
                item->setFont(EnglishCaptionFont(m_session, m_list->font()));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }
}

void frmBankLedger::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print Command"), [&] {
        if (m_ledger.lines.isEmpty()) {
            Notice(m_session, windowTitle(), QStringLiteral("There is no ledger to print yet: press Go first."),
                   MessageIcon::Information);
            return;
        }
        m_session.dlg().previewReport(bankLedgerPrintout(m_session, m_ledger, m_shownHead, m_shownFrom, m_shownTo));
    });
}

void frmBankLedger::lookupHead()
{
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const QString typed = m_head->currentText();
        const QString chosen =
            ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"), typed, QStringLiteral("Name"));
        if (chosen.isEmpty() || chosen == typed)
            return;
        // The field holds the bank heads alone: another head is not taken.
        const int index = FindListName(m_head, chosen);
        if (index >= 0) {
            m_head->setCurrentIndex(index);
            return;
        }
        Notice(m_session, windowTitle(), QStringLiteral("\"%1\" is not a bank head.").arg(chosen),
               MessageIcon::Information);
    });
}

bool frmBankLedger::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_from || watched == m_to) && event->type() == QEvent::FocusOut)
        refuseLaterDay(static_cast<QDateEdit*>(watched));
    if (watched == m_head && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                                             Qt::ControlModifier) {
            lookupHead();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmBankLedger(Session& session, QWidget* parent)
{
    return new frmBankLedger(session, parent);
}

} // namespace kovira
