#include "forms/QtVoucherEntry.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenCalls.h"
#include "platform/Errors.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

const char* const kVoucherButtons[9][2] = {
    {"cmdFirst", "&First"}, {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"},
    {"cmdLast", "&Last"},   {"cmdAdd", "&Add"},           {"cmdUpdate", "&Update"},
    {"cmdRemove", "&Remove"}, {"cmdCancel", "&Cancel"},   {"cmdExit", "&Exit"},
};

QtVoucherEntry::QtVoucherEntry(Session& session, Setup setup, QWidget* parent)
    : QWidget(parent), m_session(session), m_screenName(setup.screenName), m_setup(std::move(setup))
{
    setObjectName(m_screenName);
    setAttribute(Qt::WA_DeleteOnClose);
    QList<ControlSpec> controls = m_setup.controls;
    appendCommandButtons(controls, m_setup.buttons);
    m_form = std::make_unique<QtForm>(session, this, controls);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_form->widget());
    connectCommandButtons(*m_form, m_setup.buttons, this, [this](const QString& name) { pressButton(name); });
    m_commands = std::make_unique<VoucherListCommands>(
        *m_form, m_pos, m_adding,
        VoucherListCommands::Steps{
            .count = [this] { return voucherCount(); },
            .showRecord = [this] { showRecord(); },
            .clearFields = [this] { clearFields(); },
            .setLocked = [this](bool locked) { setLocked(locked); },
            .startVoucher = [this] { startVoucher(); },
            .save = [this] { saveTyped(); },
            .cancelled = [this] { cancelled(); },
            .remove = [this] { removeVoucher(); },
        });
    m_commands->closeOnEscAsking(m_session, this);
    m_grid = m_form->get<QTableWidget>(m_setup.grid);
}

QtVoucherEntry::Setup QtVoucherEntry::balancedSetup(const QString& screenName, int columns,
                                                    const QList<int>& rightAligned)
{
    Setup s;
    s.screenName = screenName;
    s.controls = {
        {.name = "txtRecNo", .kind = FieldKind::Number, .caption = "Jrnl No", .width = 10, .tag = "1",
         .label = "lblJNo"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate",
         .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = columns},
        {.name = "lblTotCr", .kind = FieldKind::Label},
        {.name = "lblTotDr", .kind = FieldKind::Label, .sameRow = true},
    };
    s.grid = QStringLiteral("VSFlexGrid1");
    s.rightAligned = rightAligned;
    s.numberField = QStringLiteral("txtRecNo");
    s.numberCaption = QStringLiteral("Jrnl No");
    return s;
}

void QtVoucherEntry::saveTyped()
{
    try {
        fillRecord();
    } catch (const Refused&) {
        throw;
    } catch (...) {
        // A save whose answer was lost may prove saved once the server is
        // asked: the voucher typed is then taken as saved under the number
        // the server shows.
        const QPointer<QtVoucherEntry> self(this);
        whenLostSaveFound(m_session, [self](qint64 number) {
            if (!self)
                return;
            self->savedLater(number);
            self->m_commands->saved();
        });
        throw;
    }
}

QtVoucherEntry::~QtVoucherEntry()
{
    // The grid's signals may not reach the screen while it is taken down.
    screens::disconnectChildren(this);
}

QPushButton* QtVoucherEntry::button(const QString& name) const
{
    return m_form->get<QPushButton>(name);
}

void QtVoucherEntry::doCommand(const QString& word)
{
    guarded(m_session, m_screenName, QStringLiteral("Command"), [&] { m_commands->run(word); });
}

void QtVoucherEntry::pressButton(const QString& name)
{
    m_commands->pressChecked(m_session, m_screenName, this, name, m_form->text(m_setup.dateField),
                             onVoucher() ? shownDate() : QDate(), [this](const QString& word) { doCommand(word); });
}

void QtVoucherEntry::setLocked(bool locked)
{
    m_locked = locked;
    m_form->get<QLineEdit>(m_setup.numberField)->setReadOnly(!m_adding);
}

void QtVoucherEntry::lockRecord()
{
    setLocked(true);
}

void QtVoucherEntry::unlockRecord()
{
    setLocked(false);
}

void QtVoucherEntry::changeStatus()
{
    if (recordLocked())
        return;
    m_commands->setButton(QStringLiteral("cmdUpdate"), true);
    m_commands->setButton(QStringLiteral("cmdCancel"), true);
}

qint64 QtVoucherEntry::typedNumber(bool emptyRefused)
{
    const QString typed = m_form->text(m_setup.numberField);
    const auto number = parseTypedInteger(typed);
    if (number && !(emptyRefused && typed.trimmed().isEmpty()))
        return *number;
    const QString text = QStringLiteral("%1: \"%2\" is not a whole number.").arg(m_setup.numberCaption, typed);
    Notice(m_session, windowTitle(), text);
    m_form->widget(m_setup.numberField)->setFocus();
    throw Refused(text);
}

QDate QtVoucherEntry::typedDate(bool emptyRefused)
{
    const QString typed = m_form->text(m_setup.dateField);
    const auto date = parseTypedDate(typed);
    if (!date || (emptyRefused && !date->isValid()))
        refuseWithNotice(m_session, windowTitle(),
                         QStringLiteral("Date: \"%1\" is not a date. Type it as dd/mm/yyyy.").arg(typed));
    return *date;
}

QtEntryGrid* QtVoucherEntry::balancedLines(int credit, int debit)
{
    m_credit = credit;
    m_debit = debit;
    VoucherListCommands::watchDateField(m_session, m_screenName, m_form->widget(m_setup.dateField),
                                        [this] { changeStatus(); });
    m_keys = new QtEntryGrid(m_grid);
    // A line's credit and debit are each 0 or more: its side is its column.
    typeAmountsInPlace(m_session, m_grid, {credit, debit}, this, TypedSign::NoSign);
    m_keys->cleared = [this](int, int) { showTotals(); };
    m_keys->firstCellOnEntry = true;
    // A line leaves the voucher by Delete while it is open for change: it no
    // longer counts and is not written.
    m_keys->mayRemoveLine = [this] { return !recordLocked(); };
    m_keys->lineRemoved = [this](int) {
        changeStatus();
        showTotals();
    };
    // While the voucher does not balance the focus stays in the grid; Cancel
    // and Exit leave it as it is, and Update says why it does not save.
    m_keys->unbalanced = [this] {
        return m_form->text(QStringLiteral("lblTotCr")) != m_form->text(QStringLiteral("lblTotDr"));
    };
    m_keys->mayLeaveTo = {button(QStringLiteral("cmdCancel")), button(QStringLiteral("cmdExit")),
                          button(QStringLiteral("cmdUpdate"))};
    return m_keys;
}

void QtVoucherEntry::showTotals()
{
    m_form->setText(QStringLiteral("lblTotCr"), numberText(linesTotal(m_grid, m_credit)));
    m_form->setText(QStringLiteral("lblTotDr"), numberText(linesTotal(m_grid, m_debit)));
}

void QtVoucherEntry::clearTotals()
{
    m_form->setText(QStringLiteral("lblTotCr"), QString());
    m_form->setText(QStringLiteral("lblTotDr"), QString());
}

void QtVoucherEntry::oneSideOnly(int row, int column)
{
    if ((column == m_credit || column == m_debit) && cellAmount(cell(row, column)) > 0)
        setCell(row, column == m_credit ? m_debit : m_credit, QString());
}

QtVoucherEntry::LineAmounts QtVoucherEntry::typedAmounts(int row)
{
    LineAmounts a;
    a.credit = typedLineAmount(m_session, m_grid, row, m_credit, QStringLiteral("Cr. Amt"), windowTitle());
    a.debit = typedLineAmount(m_session, m_grid, row, m_debit, QStringLiteral("Dr. Amt"), windowTitle());
    return a;
}

QString QtVoucherEntry::cell(int row, int column) const
{
    return QtEntryGrid::cellText(m_grid, row, column);
}

void QtVoucherEntry::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const bool filling = m_filling;
    m_filling = true;
    QtEntryGrid::setCellText(m_grid, row, column, text);
    if (m_setup.rightAligned.contains(column))
        m_grid->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filling = filling;
}

QtEntryGrid::NewCell QtVoucherEntry::newCell() const
{
    return [this](QTableWidgetItem* item, int, int column) {
        if (m_setup.rightAligned.contains(column))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
}

void QtVoucherEntry::blankLine(int row)
{
    QtEntryGrid::blankLine(m_grid, row, newCell());
}

void QtVoucherEntry::appendLine()
{
    QtEntryGrid::appendLine(m_grid, newCell());
}

void QtVoucherEntry::setLines(int count)
{
    QtEntryGrid::setLines(m_grid, count, newCell());
}

void QtVoucherEntry::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    guarded(m_session, m_screenName, QStringLiteral("Mouse Down"), [&] {
        showLockUnlockMenu(this, recordLocked(), [this] { lockRecord(); }, [this] { unlockRecord(); },
                           event->globalPosition().toPoint());
    });
    event->accept();
}

} // namespace kovira
