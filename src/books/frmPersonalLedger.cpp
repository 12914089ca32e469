#include "books/frmPersonalLedger.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtLanguage.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/AccountNo.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPersonalLedger");
constexpr int kTwipsPerPixel = 15;
constexpr int kLineHeight = 325;
const int kColumnWidths[] = {1550, 3650, 1200, 1200, 1200, 1200, 1200, 1200};

// The writer codes whose entry screens a personal ledger line opens.
const QSet<QString>& personalVoucherCodes()
{
    static const QSet<QString> codes{"NEWL", "RCPT", "MEMB", "LOAN", "LMUL", "CSAV",
                                     "SAVE", "FIXD", "PIMA", "CASH", "BANK", "JRNL"};
    return codes;
}

} // namespace

frmPersonalLedger::frmPersonalLedger(Session& session, QWidget* parent) : QtLedgerScreen(session, parent)
{
    buildForm(kScreen, QStringLiteral("Personal Ledger"),
              {
                  {.name = "cboLedgerType", .kind = FieldKind::Combo, .caption = "Ledger Type", .label = "Label1"},
                  {.name = "txtFromNo", .kind = FieldKind::Text, .caption = "From A/c No.", .width = 6, .tag = "2",
                   .label = "lblFromNo", .sameRow = true},
                  {.name = "txtUptoNo", .kind = FieldKind::Text, .caption = "To A/c No.", .width = 6, .tag = "2",
                   .label = "lblToNo", .sameRow = true},
                  {.name = "Picture1", .kind = FieldKind::Frame, .width = 4},
                  {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "A/c No.", .width = 6, .tag = "2",
                   .label = "lblAcNo"},
                  {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .tag = "2",
                   .label = "lblMno", .sameRow = true},
                  {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .width = 50, .tag = "2",
                   .label = "lblName", .sameRow = true},
                  {.name = "txtOid1", .kind = FieldKind::Text, .caption = "Office ID", .width = 3, .label = "lblID",
                   .sameRow = true},
                  {.name = "txtOid2", .kind = FieldKind::Text, .width = 3, .sameRow = true},
                  {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 8},
                  {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 9},
                  {.name = "cmdFirst", .kind = FieldKind::Button, .caption = "&First"},
                  {.name = "cmdPrevious", .kind = FieldKind::Button, .caption = "&Previous"},
                  {.name = "cmdNext", .kind = FieldKind::Button, .caption = "&Next"},
                  {.name = "cmdLast", .kind = FieldKind::Button, .caption = "&Last"},
                  {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
                  {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
                  {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
              },
              QStringLiteral("Picture1"));
    move(0, 0);
    resize(880, 620);

    m_kindList = m_form->get<QComboBox>(QStringLiteral("cboLedgerType"));
    m_heading = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setVisible(false);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openVoucher(row); });

    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdShow"), &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(button("cmdFirst"), &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(button("cmdPrevious"), &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(button("cmdNext"), &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(button("cmdLast"), &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] { close(); });

    auto edit = [this](const char* name) { return m_form->get<QLineEdit>(QString::fromLatin1(name)); };
    // The numbers are six digits, wider than six letters of the font on
    // the average: each box shows its number whole.
    for (const char* name : {"txtFromNo", "txtUptoNo", "txtAcNo", "txtMno"}) {
        QLineEdit* e = edit(name);
        const QMargins m = e->textMargins();
        e->setMinimumWidth(std::max(e->minimumWidth(), e->fontMetrics().horizontalAdvance(QStringLiteral("000000"))
                                                           + m.left() + m.right() + 16));
    }
    connect(edit("txtAcNo"), &QLineEdit::editingFinished, this, [this] { validateAccount(); });
    connect(edit("txtFromNo"), &QLineEdit::editingFinished, this, [this] { validateRange(true); });
    connect(edit("txtUptoNo"), &QLineEdit::editingFinished, this, [this] { validateRange(false); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);

    guarded(session, kScreen, QStringLiteral("Load"), [&] { ApplyLanguage(session, *this); });
    const bool gujarati = session.isGujarati();
    for (const PersonalLedgerKind& k : personalLedgerKinds())
        m_kindList->addItem(gujarati ? k.gujarati : k.english);
    m_kindList->setCurrentIndex(-1);
    SetLedgerHeadings();
    SetNavigatorButtons();
}

frmPersonalLedger::~frmPersonalLedger() = default;

QString frmPersonalLedger::text(const char* name) const
{
    return m_form->text(QString::fromLatin1(name));
}

void frmPersonalLedger::setText(const char* name, const QString& value)
{
    m_form->setText(QString::fromLatin1(name), value);
}

const PersonalLedgerKind* frmPersonalLedger::listKind() const
{
    return personalLedgerKind(m_kindList->currentText());
}

void frmPersonalLedger::SetLedgerHeadings()
{
    // Two heading rows; equal neighbouring cells merge.
    m_heading->setRowCount(2);
    m_heading->horizontalHeader()->setVisible(false);
    m_heading->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_heading->setFocusPolicy(Qt::NoFocus);
    m_heading->setFont(QFont(QStringLiteral("Arial"), 8));
    const char* top[] = {"Date", "Perticular", "Credit", "Credit", "Credit", "Credit", "Debit", "Balance"};
    const char* second[] = {"Date", "Perticular", "Mudal", "Interest", "Other", "Total", "Debit", "Balance"};
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 2; ++r) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(r == 0 ? top[c] : second[c]));
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(QColor(0, 0, 255));
            m_heading->setItem(r, c, item);
        }
        m_heading->setColumnWidth(c, kColumnWidths[c] / kTwipsPerPixel);
        if (qstrcmp(top[c], second[c]) == 0)
            m_heading->setSpan(0, c, 2, 1);
    }
    m_heading->setSpan(0, 2, 1, 4);
    m_heading->setFixedHeight(2 * m_heading->rowHeight(0) + 2 * m_heading->frameWidth());
    m_heading->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The heading scrolls with the ledger below it and has no bar of its own.
    m_heading->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_heading->horizontalScrollBar(),
            &QScrollBar::setValue);

    m_grid->setColumnCount(9);
    for (int c = 0; c < 8; ++c)
        m_grid->setColumnWidth(c, kColumnWidths[c] / kTwipsPerPixel);
    m_grid->setColumnHidden(8, true);
    m_grid->setFont(m_session.Font1);
}

void frmPersonalLedger::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Show"), [&] {
        const PersonalLedgerKind* kind = listKind();
        if (!kind) {
            Notice(m_session, windowTitle(), QStringLiteral("Choose the ledger type first."));
            return;
        }
        if (!periodAccepted())
            return;
        m_kind = kind;
        // The numbers as leaving their boxes makes them, however the boxes
        // were left (or filled): padded, and an empty last one the first.
        for (const char* box : {"txtFromNo", "txtUptoNo"})
            if (!text(box).trimmed().isEmpty())
                setText(box, PadAccountNo(m_session, text(box), 6));
        if (text("txtUptoNo").trimmed().isEmpty())
            setText("txtUptoNo", text("txtFromNo"));
        m_range = personalLedgerRange(m_session.db(), *kind, text("txtFromNo"), text("txtUptoNo"));
        m_position = m_range.isEmpty() ? -1 : 0;
        if (!m_range.isEmpty()) {
            ShowAccountLedger(m_range.first().acNo);
            return;
        }
        const QString from = text("txtFromNo").trimmed();
        const QString upTo = text("txtUptoNo").trimmed();
        const QString range = from.isEmpty() && upTo.isEmpty() ? QStringLiteral("at all")
            : from.isEmpty()                                   ? QStringLiteral("up to %1").arg(upTo)
            : upTo.isEmpty()                                   ? QStringLiteral("from %1 on").arg(from)
                                                               : QStringLiteral("from %1 to %2").arg(from, upTo);
        Notice(m_session, windowTitle(),
               QStringLiteral("There is no %1 account %2: nothing is shown.").arg(kind->english, range),
               MessageIcon::Information);
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::cmdFirst_Click()
{
    guarded(m_session, kScreen, QStringLiteral("First"), [&] {
        if (m_range.isEmpty() || !periodAccepted())
            return;
        m_position = 0;
        ShowAccountLedger(m_range.first().acNo);
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::cmdLast_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Last"), [&] {
        if (m_range.isEmpty() || !periodAccepted())
            return;
        m_position = m_range.size() - 1;
        ShowAccountLedger(m_range.last().acNo);
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::cmdNext_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Next"), [&] {
        if (m_range.isEmpty() || m_position >= m_range.size() || !periodAccepted())
            return;
        ++m_position;
        if (m_position < m_range.size())
            ShowAccountLedger(m_range[m_position].acNo);
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::cmdPrevious_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Previous"), [&] {
        if (m_range.isEmpty() || m_position < 0 || !periodAccepted())
            return;
        --m_position;
        if (m_position >= 0)
            ShowAccountLedger(m_range[m_position].acNo);
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::SetNavigatorButtons()
{
    const bool empty = m_range.isEmpty();
    const bool beforeFirst = empty || m_position < 0;
    const bool afterLast = empty || m_position >= m_range.size();
    m_form->widget(QStringLiteral("cmdFirst"))->setEnabled(!beforeFirst);
    m_form->widget(QStringLiteral("cmdPrevious"))->setEnabled(!beforeFirst);
    m_form->widget(QStringLiteral("cmdNext"))->setEnabled(!afterLast);
    m_form->widget(QStringLiteral("cmdLast"))->setEnabled(!afterLast);
}

void frmPersonalLedger::ShowAccountLedger(const QString& acNo)
{
    setText("txtAcNo", acNo);
    ShowAccountHolder(acNo);
    m_lines = personalLedger(m_session, *m_kind, acNo, m_from->date(), m_to->date());
    FillLedgerGrid();
}

void frmPersonalLedger::ShowAccountHolder(const QString& acNo)
{
    const std::optional<LedgerHolder> holder = personalLedgerHolder(m_session.db(), *m_kind, acNo);
    setText("txtMno", holder ? holder->memberNo : QString());
    setText("txtName", holder ? holder->name : QString());
}

void frmPersonalLedger::FillLedgerGrid()
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_lines.size()));
    m_grid->setFont(m_session.Font1);
    QFont particulars = m_session.Font2;
    if (particulars.pointSizeF() > 1)
        particulars.setPointSizeF(particulars.pointSizeF() - 1);
    const QFont caption(QStringLiteral("Arial"), 10);
    for (int r = 0; r < m_lines.size(); ++r) {
        const PersonalLedgerLine& l = m_lines[r];
        const QStringList cells = l.cells();
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2 && c <= 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 1 && l.kind != PersonalLineKind::Posting && l.kind != PersonalLineKind::Blank) {
                item->setFont(caption);
                item->setForeground(Qt::red);
            } else if (c == 1 && l.kind == PersonalLineKind::Posting) {
                item->setFont(particulars);
            }
            if (c == 6 && l.zero)
                item->setForeground(Qt::red);
            m_grid->setItem(r, c, item);
        }
        if (l.kind != PersonalLineKind::Blank)
            m_grid->setRowHeight(r, kLineHeight / kTwipsPerPixel);
    }
    // Every amount shows whole, the balance with its Dr or Cr: a column
    // widens to its widest text, the particulars give up the room while
    // they have it to spare, and the heading follows the columns.
    const QFontMetrics metrics(m_grid->font());
    const int padding = 2 * m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 8;
    int extra = 0;
    for (int c = 2; c <= 7; ++c) {
        const int base = kColumnWidths[c] / kTwipsPerPixel;
        int width = base;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = m_grid->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()) + padding);
        extra += width - base;
        m_grid->setColumnWidth(c, width);
        m_heading->setColumnWidth(c, width);
    }
    const int particularsWidth = kColumnWidths[1] / kTwipsPerPixel;
    m_grid->setColumnWidth(1, std::max(particularsWidth / 2, particularsWidth - extra));
    m_heading->setColumnWidth(1, m_grid->columnWidth(1));
}

void frmPersonalLedger::openVoucher(int row)
{
    if (row < 0 || row >= m_lines.size() || m_lines[row].rno == 0)
        return;
    const qint64 rno = m_lines[row].rno;
    guarded(m_session, kScreen, QStringLiteral("Open Voucher"),
            [&] { kovira::openVoucher(m_session, this, rno, personalVoucherCodes()); });
}

void frmPersonalLedger::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        // Only loans and compulsory saving accounts print as books.
        const PersonalLedgerKind* shown = m_kind ? m_kind : listKind();
        if (!shown || shown->bookTitle.isEmpty())
            return;
        if (!m_kind) {
            Notice(m_session, windowTitle(), QStringLiteral("There is no range to print yet: press Show first."),
                   MessageIcon::Information);
            return;
        }
        PrintLedgerBook();
    });
    SetNavigatorButtons();
}

void frmPersonalLedger::PrintLedgerBook()
{
    if (!m_kind || m_range.isEmpty() || !periodAccepted())
        return;
    const QList<LedgerBook> books = ledgerBooks(m_session, *m_kind, m_range, m_from->date(), m_to->date());
    // The walk is left after the last account, which the account box shows.
    m_position = m_range.size();
    setText("txtAcNo", m_range.last().acNo);
    if (books.isEmpty())
        return;
    m_session.dlg().previewReport(ledgerBookDocument(m_session, *m_kind, books, m_from->date(), m_to->date()));
}

void frmPersonalLedger::validateAccount()
{
    guarded(m_session, kScreen, QStringLiteral("Account"), [&] {
        const QString acNo = PadAccountNo(m_session, text("txtAcNo"), 6);
        setText("txtAcNo", acNo);
        if (acNo.isEmpty() || acNo.size() != 6)
            return;  // nothing typed, or refused with message 2
        const PersonalLedgerKind* kind = listKind();
        if (!kind)
            return;
        const std::optional<QString> member = typedAccountMember(m_session.db(), *kind, acNo);
        setText("txtMno", member.value_or(QString()));
        if (!member || member->isEmpty())
            return;
        const QList<QSqlRecord> rows = m_session.db().records(
            QStringLiteral("SELECT Name, OID1, OID2 FROM MMMember WHERE Mno = ?"), {*member});
        // A member number without a member row shows no holder rather than
        // the last one's.
        for (int c = 0; c < 3; ++c) {
            const char* box[] = {"txtName", "txtOid1", "txtOid2"};
            setText(box[c], rows.isEmpty() ? QString() : rows.first().value(c).toString().trimmed());
        }
    });
}

void frmPersonalLedger::validateRange(bool first)
{
    guarded(m_session, kScreen, QStringLiteral("Range"), [&] {
        const char* box = first ? "txtFromNo" : "txtUptoNo";
        const QString padded = PadAccountNo(m_session, text(box), 6);
        setText(box, padded);
        if (first)
            setText("txtUptoNo", padded);
    });
}

void frmPersonalLedger::lookup(const QString& control)
{
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const PersonalLedgerKind* kind = listKind();
        if (!kind || kind->lookupTable.isEmpty())
            return;
        auto* field = m_form->get<QLineEdit>(control);
        const QString chosen = ShowLookup(m_session, kind->lookupTable, kind->lookupField, field->text(),
                                          kind->lookupReturn);
        if (chosen.isEmpty())
            return;
        field->setText(chosen);
        field->setCursorPosition(int(chosen.size()));
        field->deselect();
    });
}

bool frmPersonalLedger::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn &&
        (field->objectName() == QLatin1String("txtAcNo") || field->objectName() == QLatin1String("txtFromNo") ||
         field->objectName() == QLatin1String("txtUptoNo")))
        field->selectAll();
    if (field && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        const QString name = field->objectName();
        const bool lookupField = name == QLatin1String("txtAcNo") || name == QLatin1String("txtFromNo") ||
                                 name == QLatin1String("txtUptoNo");
        if (lookupField && ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)) {
            lookup(name);
            return true;
        }
        if (mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z &&
            !field->isReadOnly()) {
            ApplyGujaratiKey(m_session, *field, k->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmPersonalLedger(Session& session, QWidget* parent)
{
    return new frmPersonalLedger(session, parent);
}

} // namespace kovira
